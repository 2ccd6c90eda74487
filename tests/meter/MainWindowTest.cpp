// The main window created in-process: the design of every component, the window's own
// settings, the status texts after creation, anchoring on resize and the click routing.
#include "MainWindow.h"
#include "SimConnectUnreachable.h"
#include "TestSettings.h"
#include "TestWindows.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Counts what the click handler asks of the parts that later steps fill in.
class ObservedMain : public TfMain {
public:
    int homePageOpenings = 0;
    std::vector<bool> linesDrawn;        // numbered or not
    std::vector<bool> recordingToggles;  // cbRec's state at each toggle
    int pauseOptionRecords = 0;

protected:
    void OpenHomePage() override { ++homePageOpenings; }
    void DrawLine(bool numbered) override { linesDrawn.push_back(numbered); }
    void ToggleRecording() override { recordingToggles.push_back(cbRec.Checked()); }
    void RecordPauseOptionChange() override { ++pauseOptionRecords; }
};

class MainWindow : public testing::Test {
protected:
    MainWindow() { window.DoCreate(); }

    // A machine without SimConnect: the stand-in library installed for the tests is put
    // aside before the window is created, and back after it is gone.
    standin::SimConnectUnreachable noSimConnect;
    // A first run: no settings stored.
    metertest::FreshSettings settings;

    // Gives the window the design's client area (smaller than this system's frame may allow).
    void UseDesignClientSize() {
        window.SetMinSize(0, 0);
        window.SetClientSize(442, 176);
    }

    ObservedMain window;
};

LOGFONTA FontOf(const ui::Control& control) {
    LOGFONTA description{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control.Handle(), WM_GETFONT, 0, 0)),
               sizeof description, &description);
    return description;
}

void MouseClick(const ui::Control& control) {
    SendMessageA(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(control.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

struct Placement {
    const char* name;
    const ui::Control& control;
    const ui::Control& parent;
    ui::Bounds bounds;
};

TEST_F(MainWindow, EveryComponentStandsWhereTheDesignPutsIt) {
    UseDesignClientSize();
    const Placement table[] = {
        {"sb", window.sb, window, {0, 157, 442, 19}},
        {"pc", window.pc, window, {0, 125, 442, 32}},
        {"cbPause", window.cbPause, window.pc, {4, 1, 153, 17}},
        {"bVorn", window.bVorn, window.pc, {211, 8, 113, 20}},
        {"llFPS", window.llFPS, window.pc, {333, 10, 38, 16}},
        {"lFPS", window.lFPS, window.pc, {377, 5, 65, 25}},
        {"pg", window.pg, window, {0, 0, 442, 125}},
        {"iEch", window.iEch, window.pg, {0, 0, 17, 125}},
        {"iEchD", window.iEchD, window.pg, {425, 0, 17, 125}},
        {"p", window.p, window.pg, {17, 0, 408, 125}},
        // The chart's surface: twice the viewport's width, all of it left of the viewport
        // until the first sample.
        {"img", window.img, window.p, {-408, 0, 816, 125}},
        {"bMarque", window.bMarque, window.pc, {156, 8, 49, 20}},
        {"cbRec", window.cbRec, window.pc, {4, 15, 141, 17}},
    };
    for (const Placement& entry : table) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.control.Parent(), &entry.parent);
        EXPECT_EQ(GetParent(entry.control.Handle()), entry.parent.Handle());
        EXPECT_EQ(entry.control.GetBounds(), entry.bounds);
    }
    // The logo is the program's picture, sized to it, under a hand pointer.
    EXPECT_TRUE(window.bVorn.HasPicture());
    EXPECT_EQ(window.bVorn.GetCanvas().Width(), 113);
    EXPECT_EQ(window.bVorn.GetCanvas().Height(), 20);
    EXPECT_EQ(window.bVorn.GetCursor(), ui::Cursor::Hand);
}

TEST_F(MainWindow, IsASmallAlwaysOnTopSizeableWindowWithoutMaximiseButton) {
    // The design's size; at a first run, centred on the primary display.
    EXPECT_EQ(window.GetBounds(),
              (ui::Bounds{(GetSystemMetrics(SM_CXSCREEN) - 450) / 2,
                          (GetSystemMetrics(SM_CYSCREEN) - 210) / 2, 450, 210}));
    EXPECT_EQ(window.Name(), "fMain");
    EXPECT_TRUE(window.Visible());
    const LONG_PTR style = GetWindowLongPtrA(window.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowLongPtrA(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    MINMAXINFO limits{};
    SendMessageA(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 450);
    EXPECT_EQ(limits.ptMinTrackSize.y, 210);

    EXPECT_EQ(window.GetColor(), ui::clBtnFace);
    const auto strip = uitest::PaintedBy(window.pc);
    EXPECT_EQ(strip->Pixel(strip->Width() - 1, strip->Height() - 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(window.ShowHint());
}

TEST_F(MainWindow, CaptionsFontsColoursAndHintsAreTheDesigns) {
    EXPECT_EQ(window.cbPause.Caption(), "Afficher durant les pauses");
    EXPECT_TRUE(window.cbPause.Checked());
    EXPECT_EQ(window.cbRec.Caption(), "Enregistrer sur le bureau");
    EXPECT_FALSE(window.cbRec.Checked());
    EXPECT_EQ(window.bMarque.Caption(), "Marque");
    EXPECT_EQ(window.llFPS.Caption(), "FPS :");
    EXPECT_EQ(window.lFPS.Caption(), "250");
    EXPECT_EQ(window.bMarque.Hint(),
              "Affiche une marque avec un numéro séquentiel (Ctrl+Maj+F9, même depuis le simulateur)");
    EXPECT_EQ(window.cbRec.Hint(),
              "Enregistre les données dans un fichier texte sur le bureau (Ctrl+Maj+F10, même "
              "depuis le simulateur)");

    struct FontCase {
        const char* name;
        const ui::Control& control;
        const char* face;
        LONG height;
        bool bold;
    };
    const FontCase fonts[] = {
        {"window", window, "MS Sans Serif", -11, false},
        {"cbPause, the window's", window.cbPause, "MS Sans Serif", -11, false},
        {"llFPS", window.llFPS, "MS Sans Serif", -13, true},
        {"lFPS", window.lFPS, "Quartz", -24, true},
    };
    for (const FontCase& expected : fonts) {
        SCOPED_TRACE(expected.name);
        const LOGFONTA font = FontOf(expected.control);
        EXPECT_STREQ(font.lfFaceName, expected.face);
        EXPECT_EQ(font.lfHeight, expected.height);
        EXPECT_EQ(font.lfWeight, expected.bold ? FW_BOLD : FW_NORMAL);
    }
    EXPECT_EQ(FontOf(window.lFPS).lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(window.lFPS.GetFont().color, ui::clMaroon);
    EXPECT_EQ(window.lFPS.GetColor(), ui::clSkyBlue);

    // The digits as painted: sky blue behind maroon figures.
    const auto digits = uitest::PaintedBy(window.lFPS);
    EXPECT_EQ(digits->Pixel(0, 0), RGB(166, 202, 240));
    int maroon = 0;
    for (int y = 0; y < digits->Height(); ++y) {
        for (int x = 0; x < digits->Width(); ++x)
            maroon += digits->Pixel(x, y) == RGB(128, 0, 0);
    }
    EXPECT_GT(maroon, 10);
}

TEST_F(MainWindow, CreationLeavesTheMeterIdleAndSaysSoInTheStatusBar) {
    EXPECT_EQ(window.session, nullptr);

    // No SimConnect library reachable.
    ASSERT_TRUE(noSimConnect.Unreachable());
    EXPECT_EQ(window.sb.PanelText(0), " SimConnect pas trouvé");
    EXPECT_EQ(window.sb.PanelText(1), " Déconnecté");
    const std::string disconnected = window.sb.PanelText(1);
    EXPECT_EQ(std::vector<unsigned char>(disconnected.begin(), disconnected.end()),
              (std::vector<unsigned char>{0x20, 0x44, 0xE9, 0x63, 0x6F, 0x6E, 0x6E, 0x65, 0x63,
                                          0x74, 0xE9}));

    std::vector<int> edges(2);
    ASSERT_EQ(
        SendMessageA(window.sb.Handle(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges.data())),
        2);
    EXPECT_EQ(edges, (std::vector<int>{240, -1}));
    char shown[64] = {};
    SendMessageA(window.sb.Handle(), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, "\t Déconnecté");  // centred

    // The chart's surface, twice the viewport's width, white.
    const int width = window.p.ClientWidth();
    EXPECT_EQ(window.img.GetBounds(), (ui::Bounds{-width, 0, 2 * width, window.p.ClientHeight()}));
    EXPECT_EQ(window.img.GetCanvas().Pixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(window.img.GetCanvas().Pixel(2 * width - 1, 5), RGB(255, 255, 255));
}

TEST_F(MainWindow, ResizingKeepsTheStripsControlsAnchoredAndRebuildsTheChart) {
    UseDesignClientSize();
    window.SetClientSize(642, 226);
    const int width = 642;

    // Anchored to the top only: the centre keeps its proportion of the strip's width.
    EXPECT_NEAR(window.bVorn.Left() + 113 / 2.0, (211 + 113 / 2.0) * width / 442, 1.0);
    EXPECT_NEAR(window.bMarque.Left() + 49 / 2.0, (156 + 49 / 2.0) * width / 442, 1.0);
    // Top and right: the distance to the right edge stays.
    EXPECT_EQ(window.llFPS.GetBounds(), (ui::Bounds{width - 71 - 38, 10, 38, 16}));
    EXPECT_EQ(window.lFPS.GetBounds(), (ui::Bounds{width - 65, 5, 65, 25}));
    // The check boxes keep their place at the left.
    EXPECT_EQ(window.cbPause.GetBounds(), (ui::Bounds{4, 1, 153, 17}));
    EXPECT_EQ(window.cbRec.GetBounds(), (ui::Bounds{4, 15, 141, 17}));

    // The strips follow the window: status bar and control strip at the bottom, the graph
    // area above, the viewport between the scales; the chart's surface is rebuilt for it.
    EXPECT_EQ(window.sb.GetBounds(), (ui::Bounds{0, 207, width, 19}));
    EXPECT_EQ(window.pc.GetBounds(), (ui::Bounds{0, 175, width, 32}));
    EXPECT_EQ(window.p.GetBounds(), (ui::Bounds{17, 0, width - 34, 175}));
    EXPECT_EQ(window.iEchD.GetBounds(), (ui::Bounds{width - 17, 0, 17, 175}));
    EXPECT_EQ(window.img.GetBounds(), (ui::Bounds{-(width - 34), 0, 2 * (width - 34), 175}));
    EXPECT_EQ(window.img.GetCanvas().Width(), 2 * (width - 34));
}

TEST_F(MainWindow, ClicTellsItsFourControlsApartBySender) {
    MouseClick(window.bVorn);
    EXPECT_EQ(window.homePageOpenings, 1);

    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.linesDrawn, std::vector<bool>{true});  // a numbered mark

    // The pause option is noted only while recording.
    SendMessageA(window.cbPause.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.pauseOptionRecords, 0);
    SendMessageA(window.cbRec.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.recordingToggles, std::vector<bool>{true});
    SendMessageA(window.cbPause.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.pauseOptionRecords, 1);

    // Any other sender: nothing.
    window.Clic(&window.lFPS);
    window.Clic(nullptr);
    EXPECT_EQ(window.homePageOpenings, 1);
    EXPECT_EQ(window.linesDrawn.size(), 1u);
    EXPECT_EQ(window.recordingToggles.size(), 1u);
    EXPECT_EQ(window.pauseOptionRecords, 1);
}

TEST_F(MainWindow, ClosingStopsRecordingThroughTheCheckBoxOnlyWhenItWasOn) {
    window.Close();
    EXPECT_TRUE(window.recordingToggles.empty());

    window.cbRec.SetChecked(true);
    window.Close();
    EXPECT_EQ(window.recordingToggles, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.cbRec.Checked());
}

}  // namespace
