#include <windows.h>

#include "window/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return quorvel::RunQuorvel(); }
