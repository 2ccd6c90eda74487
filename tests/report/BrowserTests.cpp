// Opens a report page in a headless Chromium, as a user's browser would, and checks the
// document it builds: the chart and the tables are there. Chromium is part of the test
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
BrowserRun DumpDom(const fs::path& chromium, const fs::path& page, const fs::path& folder) {
    const fs::path profile = folder / "profil";
    const fs::path out = folder / "dom.html";
    const fs::path err = folder / "chromium.log";
    const std::vector<std::string> args = {chromium.string(),
                                           "--headless",
                                           "--no-sandbox",
                                           "--disable-gpu",
                                           "--disable-background-networking",
                                           "--disable-component-update",
                                           "--disable-sync",
                                           "--no-first-run",
                                           "--user-data-dir=" + profile.string(),
                                           "--dump-dom",
                                           "file://" + page.string()};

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

    const BrowserRun run = DumpDom(*chromium, page, folder.Path());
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
