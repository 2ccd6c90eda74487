// A second copy in the single-copy tests: an application of the toolkit under the title in
// the environment variable KADREL_TEST_TITLE runs the single-copy check with its own
// arguments. It prints "returned" when the check returns, and "clean-up" from the
// end-of-process clean-up, which runs however the process ends normally.
#include "Application.h"
#include "win/SingleInstance.h"

#include <cstdio>
#include <cstdlib>

int main() {
    std::atexit([] { std::printf("clean-up\n"); });
    const char* title = std::getenv("KADREL_TEST_TITLE");
    ui::Application application;
    application.SetTitle(title ? title : "");
    ActivateOtherInstance();
    std::printf("returned\n");
    return 0;
}
