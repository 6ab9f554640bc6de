#include "App.h"

int main(int argc, char** argv) { return RunParking(argc, argv); }
