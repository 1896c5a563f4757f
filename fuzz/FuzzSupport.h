#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What the harnesses share: the application object and the files of a run. Most readers take a
// path, so each input is written to a file of its own name in one folder that lives for the
// whole run.

// Creates the application object for the whole run (file names, text codecs and the database
// driver need one); called from LLVMFuzzerInitialize.
void StartFuzzApplication(int* argc, char*** argv);

// The run's folder, made on first use and removed when the run ends normally. It lies in
// /dev/shm when that exists: every execution writes a file there.
QString FuzzFolder();

// Writes the input to the file `name` of the run's folder, replacing it, and returns its path.
// Stops the run when the file cannot be written: that is a fault of the machine, not of the
// reader under test.
QString WriteFuzzInput(const QString& name, const uint8_t* data, size_t size);

// Stops the run with a message, so that libFuzzer keeps the input as a crash.
[[noreturn]] void FuzzFailure(const char* what);
