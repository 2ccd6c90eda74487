// Opens report pages in a headless Chromium, as a user's browser would, and checks the
// document it builds: the chart and the tables are there, and at 1,024 and 1,400 pixels wide
// nothing is wider than the window. When a page does not fit, its screenshots at both widths
// are kept beside the test program and named in the failure. Chromium is part of the test
// tools (scripts/setup.sh installs it); without it this test fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "PageChecks.h"
#include "RecordingBuilder.h"
#include "ReportPage.h"
#include "SideBySidePage.h"

namespace fs = std::filesystem;

namespace {

// Chromium's start can be slow on a busy machine; this only guards against a hang.
constexpr auto BrowserTimeLimit = std::chrono::minutes(4);

std::optional<fs::path> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kadrel-report-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

struct BrowserRun {
    bool finished = false;
    int exitCode = -1;
    std::string dom;
    std::string errors;
};

// Runs Chromium on the page in its own process group, its output going to files (its helper
// processes may keep a pipe open after the browser ended), and ends that group afterwards.
// What it is to do: the document it built on its standard output (--dump-dom), or a
// screenshot, at a window size.
BrowserRun RunChromium(const fs::path& chromium, const fs::path& page, const fs::path& folder,
                       const std::vector<std::string>& what) {
    const fs::path profile = folder / "profil";
    const fs::path out = folder / "dom.html";
    const fs::path err = folder / "chromium.log";
    std::vector<std::string> args = {chromium.string(),
                                     "--headless",
                                     "--no-sandbox",
                                     "--disable-gpu",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--no-first-run",
                                     "--hide-scrollbars",
                                     "--user-data-dir=" + profile.string()};
    args.insert(args.end(), what.begin(), what.end());
    args.push_back("file://" + page.string());

    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        if (!freopen(out.c_str(), "wb", stdout) || !freopen(err.c_str(), "wb", stderr)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    BrowserRun run;
    if (child < 0) return run;
    setpgid(child, child);

    const auto deadline = std::chrono::steady_clock::now() + BrowserTimeLimit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            run.errors = ReadWhole(err);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(-child, SIGKILL);  // helper processes left behind, if any
    run.finished = true;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.dom = ReadWhole(out);
    run.errors = ReadWhole(err);
    return run;
}

}  // namespace

TEST(ReportPageInBrowser, ChromiumBuildsTheChartAndTheTables) {
    const auto chromium = FindOnPath("chromium");
    ASSERT_TRUE(chromium) << "chromium not found on PATH: run scripts/setup.sh";

    RecordingFile file;
    file.NewFileHeader("14:07:33")
        .Samples(30, 2000)
        .Mark(1, "14:10:00")
        .Samples(45, 2000)
        .Event("Début pause", "14:12:00")
        .Samples(3, 10)
        .Event("Fin de la pause", "14:13:00")
        .Mark(2, "14:13:05")
        .Samples(60, 2000)
        .Line("ligne <abîmée>")
        .Event("Arrêt de l'enregistrement", "14:20:00");
    const report::ReportResult result =
        report::BuildReportPage(file.Bytes(), "Kadrel_05.03.2009, 14h07.txt");
    ASSERT_TRUE(result.ok) << result.problem;

    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path page = folder.Path() / "Kadrel_05.03.2009, 14h07.html";
    std::ofstream(page, std::ios::binary) << result.html;

    const BrowserRun run = RunChromium(*chromium, page, folder.Path(), {"--dump-dom"});
    ASSERT_TRUE(run.finished) << "chromium did not finish:\n" << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string& dom = run.dom;
    ASSERT_FALSE(dom.empty()) << run.errors;

    // The browser read the page as UTF-8 and built the SVG chart inside it.
    EXPECT_NE(dom.find(Utf8(u8"<h2>Résumé</h2>")), std::string::npos);
    EXPECT_EQ(Occurrences(dom, "<svg "), 1u);
    EXPECT_EQ(Occurrences(dom, "</svg>"), 1u);
    EXPECT_EQ(Occurrences(dom, "<path class=\"brute\""), 1u);
    EXPECT_EQ(Occurrences(dom, "<path class=\"lissee\""), 1u);
    EXPECT_EQ(Occurrences(dom, "<line class=\"marque\""), 2u);
    EXPECT_EQ(Occurrences(dom, "<rect class=\"pause\""), 1u);
    for (const char* table : {"resume", "comparaison", "segments", "ignorees"})
        EXPECT_EQ(Occurrences(dom, std::string("<table class=\"") + table + "\""), 1u) << table;
    EXPECT_NE(dom.find("+50&nbsp;%"), std::string::npos);  // no-break spaces come back as entities
    EXPECT_NE(dom.find("+100&nbsp;%"), std::string::npos);
    // The damaged line came through as text, not as an element.
    EXPECT_NE(dom.find(Utf8(u8"ligne &lt;abîmée&gt;")), std::string::npos);
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_EQ(OutsideReference(dom), "");
}

namespace {

// Measures the page as laid out in a window of that width: a copy of it with a script at the
// end (the pages have none of their own) that writes the document's width and that of each
// table and chart wider than the window into the document, for --dump-dom.
std::string WiderThan(const fs::path& chromium, const std::string& html, int width,
                      const fs::path& folder) {
    const std::string script =
        "<script>(function(){var w=document.documentElement.clientWidth,out=[];"
        "if(document.documentElement.scrollWidth>w)out.push('page '+"
        "document.documentElement.scrollWidth);"
        "document.querySelectorAll('table,svg').forEach(function(e){var r=e.getBoundingClientRect();"
        "if(r.right>w)out.push((e.getAttribute('class')||e.tagName)+' '+Math.ceil(r.right));});"
        "var p=document.createElement('pre');p.id='mesure';p.textContent='['+out.join(', ')+']';"
        "document.body.appendChild(p);})();</script>";
    std::string measured = html;
    measured.insert(measured.rfind("</body>"), script);
    const fs::path page = folder / "mesure.html";
    std::ofstream(page, std::ios::binary) << measured;
    const std::string size = "--window-size=" + std::to_string(width) + ",900";
    const BrowserRun run = RunChromium(chromium, page, folder, {size, "--dump-dom"});
    const size_t at = run.dom.find("<pre id=\"mesure\">");
    if (!run.finished || at == std::string::npos) return "not measured: " + run.errors;
    const size_t from = at + 17;
    const std::string found = run.dom.substr(from, run.dom.find("</pre>", from) - from);
    return found == "[]" ? std::string() : found;
}

// Screenshots of the page at each width, kept beside the test program for whoever reads a
// failure: their paths.
std::string Screenshots(const fs::path& chromium, const std::string& html, const std::string& name,
                        const fs::path& folder) {
    const fs::path page = folder / (name + ".html");
    std::ofstream(page, std::ios::binary) << html;
    std::string paths;
    for (const int width : {1024, 1400}) {
        const fs::path shot = fs::current_path() / (name + "-" + std::to_string(width) + ".png");
        RunChromium(chromium, page, folder,
                    {"--window-size=" + std::to_string(width) + ",4000", "--screenshot=" + shot.string()});
        paths += "\n  " + shot.string();
    }
    return paths;
}

}  // namespace

TEST(ReportPageInBrowser, PagesFitWindowsOf1024And1400Pixels) {
    const auto chromium = FindOnPath("chromium");
    ASSERT_TRUE(chromium) << "chromium not found on PATH: run scripts/setup.sh";

    // Long texts in every column: marks past 10, a pause, a disconnection, a load.
    RecordingFile evening;
    evening.NewFileHeader("21:00:00").Event("Connecté à FSX", "21:00:00").Samples(30, 1000);
    for (int mark = 10; mark <= 15; ++mark)
        evening.Mark(mark, "21:10:00").Samples(45, 500);
    evening.Event("Début pause", "21:20:00")
        .Samples(3, 10)
        .Event("Fin de la pause", "21:21:00")
        .Event("Simulation suspendue", "21:21:05")
        .Event("Déconnecté de FSX", "21:21:06")
        .Event("Connecté à FSX", "21:22:36")
        .Event("Simulation reprise", "21:22:40")
        .Samples(0, 20, 1)
        .Samples(160, 120, 3000)
        .Event("Arrêt de l'enregistrement", "21:30:00");
    const std::string lastNight = "C:\\Bureau\\Kadrel_05.03.2009, 21h00.txt";
    const std::string tonight = "C:\\Bureau\\Kadrel_06.03.2009, 21h00.txt";
    const report::ReadResult first = report::ReadRecording(evening.Bytes(), lastNight);
    const report::ReadResult second = report::ReadRecording(evening.Bytes(), tonight);
    ASSERT_TRUE(first.recording && second.recording);
    // Six columns, as many as a table of figures holds.
    const std::vector<const report::Recording*> six = {&*first.recording, &*second.recording,
                                                       &*first.recording, &*second.recording,
                                                       &*first.recording, &*second.recording};

    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const struct {
        const char* name;
        std::string html;
    } pages[] = {
        {"rapport", report::WriteReportPage(*first.recording)},
        {"comparaison", report::WriteSideBySidePage(six)},
    };
    for (const auto& page : pages) {
        bool fits = true;
        for (const int width : {1024, 1400}) {
            const std::string wider = WiderThan(*chromium, page.html, width, folder.Path());
            EXPECT_EQ(wider, "") << page.name << " at " << width << " pixels";
            fits = fits && wider.empty();
        }
        if (!fits)
            ADD_FAILURE() << page.name << ", as Chromium shows it:"
                          << Screenshots(*chromium, page.html, page.name, folder.Path());
    }
}

// The reference picked on the page, without a script of the page's own: at first the
// changes against the first recording show, one per cell; once the second one's button is
// clicked, those against it.
TEST(ReportPageInBrowser, TheReferenceIsPickedOnThePage) {
    const auto chromium = FindOnPath("chromium");
    ASSERT_TRUE(chromium) << "chromium not found on PATH: run scripts/setup.sh";
    const report::ReadResult first = report::ReadRecording(
        RecordingFile().NewFileHeader("21:00:00").Samples(30, 300).Bytes(),
        "Kadrel_05.03.2009, 21h00.txt");
    const report::ReadResult second = report::ReadRecording(
        RecordingFile().NewFileHeader("21:00:00").Samples(60, 600).Bytes(),
        "Kadrel_06.03.2009, 21h00.txt");
    ASSERT_TRUE(first.recording && second.recording);
    std::string html = report::WriteSideBySidePage({&*first.recording, &*second.recording});
    // The test's script: the changes shown in the "Moyenne" row, before and after a click.
    const std::string script =
        "<script>(function(){function shown(){var out=[];"
        "document.querySelectorAll('.choix table tr').forEach(function(r){"
        "if(r.cells[0].textContent.indexOf('Moyenne')!==0)return;"
        "for(var i=1;i<r.cells.length;i++){var s=[];r.cells[i].querySelectorAll('.ecart')"
        ".forEach(function(e){if(getComputedStyle(e).display!=='none')s.push(e.textContent);});"
        "out.push(s.join('+'));}});return out.join(' ');}"
        "var before=shown();document.querySelector('label[for=\"reference-ensemble-2\"]').click();"
        "var p=document.createElement('pre');p.id='mesure';p.textContent=before+' | '+shown();"
        "document.body.appendChild(p);})();</script>";
    html.insert(html.rfind("</body>"), script);

    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path page = folder.Path() / "choix.html";
    std::ofstream(page, std::ios::binary) << html;
    const BrowserRun run = RunChromium(*chromium, page, folder.Path(), {"--dump-dom"});
    ASSERT_TRUE(run.finished) << run.errors;
    const size_t at = run.dom.find("<pre id=\"mesure\">");
    ASSERT_NE(at, std::string::npos) << run.errors;
    const std::string shown = run.dom.substr(at + 17, run.dom.find("</pre>", at) - at - 17);
    // (The no-break spaces come back as entities.)
    EXPECT_EQ(shown, Utf8(u8"référence +100&nbsp;% | -50&nbsp;% référence"));
}
