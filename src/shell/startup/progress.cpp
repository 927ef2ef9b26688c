// "Played.Bin" and the constant tables.
#include "commands/commands.h"
#include "records/globals.h"
#include "shell/startup/startup.h"

void ReadPlayedFile() {
    int f = ReadFile("Played.Bin");
    if (f == 0) return;  // nothing completed yet
    // Past the end of a short file the bytes read as 0: not completed.
    for (int n = 1; n <= 70; ++n) Played[n] = ReadByte(f);
    CloseFile(f);
}

void ReadProgressAndTables() {
    ReadPlayedFile();
    FillConstantTables();
}
