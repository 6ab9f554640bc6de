#include "App.h"

int RunParking(int, char**) { return 0; }
