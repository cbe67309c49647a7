/*
 * Shows the program's windows through Qt, under a fixed application identifier.
 */
#include "app/program_backend.h"

#include "forms/qt/qt_backend.h"

std::unique_ptr<TBackend> CreateProgramBackend(const char* programName)
{
    return CreateQtBackend(programName, u"org.example.kvintor.Calculator");
}
