#pragma once
// The standard streams as the commands write them; one file per system
// (StandardStreams_unix.cpp, StandardStreams_windows.cpp).

namespace vantrel {

// Makes standard output and standard error carry the bytes the commands write,
// unchanged: a PNG or a CSV on standard output, and the same lines as on every
// system on standard error.
void UseBinaryStandardStreams();

// A closed pipe on the standard output is a failed write, which the program
// reports (exit 1), not a signal that ends it without a word.
void ReportClosedPipes();

}  // namespace vantrel
