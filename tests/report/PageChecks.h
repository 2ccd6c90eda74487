// Checks on a report page shared by the page tests: tag balance and outside references.
#pragma once

#include <string>
#include <string_view>

// Empty when every element opened is closed in order (void elements aside, the contents
// of <style> skipped, "/>" closing itself); otherwise what went wrong.
std::string TagBalanceProblem(std::string_view html);

// The first reference to anything outside the page (a web address, a protocol-relative
// one, src=, href=, @import, a font face, url() of anything but an anchor), or empty.
std::string OutsideReference(std::string_view html);

// How many times part occurs in text (overlapping ones too).
size_t Occurrences(std::string_view text, std::string_view part);
