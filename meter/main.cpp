// Kadrel's program entry: the support library's start-up (program name, desktop folder,
// launch counters), then the application object under the title "Kadrel", the main window
// (whose creation runs its FormCreate), the wait banner (which stays hidden) and the message
// loop until the main window closes.
#include "Application.h"
#include "MainWindow.h"
#include "VWait.h"
#include "resource.h"
#include "win/Startup.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    StartVornUtil();

    ui::Application application;
    application.SetTitle("Kadrel");
    application.SetIcon(IDI_KADREL);
    application.CreateForm(fMain);
    application.CreateForm(fWait);
    return application.Run();
}
