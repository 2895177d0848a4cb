/*
 * Starts the program by passing the command line to shell::Programm and returning its result as
 * the exit code.
 */
#include "shell/programm.h"

int main(int argc, char **argv) { return shell::Programm(argc, argv); }
