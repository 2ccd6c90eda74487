// Kadrel's program entry: the support library's start-up (program name, desktop folder,
// launch counters), then the application object under the title "Kadrel", the main window
// (whose creation runs its FormCreate) and the message loop until it closes.
#include "Application.h"
#include "Main.h"
#include "resource.h"
#include "win/Startup.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    StartVornUtil();

    ui::Application application;
    application.SetTitle("Kadrel");
    application.SetIcon(IDI_KADREL);
    application.CreateForm(fMain);
    return application.Run();
}
