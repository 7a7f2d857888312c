/*
 * Hands the command line to Main and returns its exit code.
 */
#include "app/runner.h"

int main(int argc, char** argv) { return cw::app::Main(argc, argv); }
