/*
 * Passes the command line to RunParking, whose result becomes the exit status.
 */
#include "App.h"

int main(int argc, char** argv) { return App::RunParking(argc, argv); }
