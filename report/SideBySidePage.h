// Evenings side by side: several recordings on one page, one column each (its date and time
// from its file name), their whole-run figures and each numbered mark's stretch with the
// change in per cent against the first recording that has it (the pilot may pick another on
// the page), and their charts stacked on one time scale and one scale of rates. What a pilot reads after installing an add-on: last night's flight against
// tonight's, mark by mark. Each recording keeps its own page (ReportPage.h) besides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Recording.h"
#include "ReportPage.h"

namespace report {

// The order of the columns for recordings of these paths: by the start in their names, the
// oldest first; names without one follow in the order given.
std::vector<size_t> SideBySideOrder(const std::vector<std::string>& paths);

// "Kadrel_comparaison_<first>_<last>.html" in the first recording's folder, each part the
// date and minute of a name of Kadrel's form ("05.03.2009, 14h07"), else the name without
// its extension, shortened, with any character that Windows forbids in names replaced.
std::string SideBySidePagePath(std::string_view firstPath, std::string_view lastPath);

// A recording and what its own page was made of.
struct ComparedRecording {
    const Recording* recording = nullptr;
    const PageMaterial* material = nullptr;
};

// The page, UTF-8, of recordings in column order (two or more), from what their own pages
// were made of: none of them is read again.
std::string WriteSideBySidePageFromMaterial(const std::vector<ComparedRecording>& recordings);
// The same, each recording walked through once for it. Throws SourceReadError when one of
// them cannot be read again.
std::string WriteSideBySidePage(const std::vector<const Recording*>& recordings);

}  // namespace report
