// The program's entry and start-up routine, in the order the program relies
// on: file types, then the application object, then the event loop; module
// state is released after the loop has returned.
#pragma once

// Runs the whole program; answers the process's exit status.
int ProgramEntry(int &argc, char **argv);

// Start-up and the event loop. Whatever escapes either goes to the
// unhandled-exception routine.
int Main(int &argc, char **argv);

// The start-up routine: ignores SIGXFSZ, registers the file types and creates
// the application object.
void Startup(int &argc, char **argv);

// Under a limit on file sizes, a write past it then fails with EFBIG, which
// every save handles, instead of ending the process with a temporary file left.
void IgnoreFileSizeSignal();
