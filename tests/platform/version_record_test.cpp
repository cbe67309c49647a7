#include "platform/executable_path.h"
#include "version_record_check.h"

#include <gtest/gtest.h>

// This test program carries the record the program is built with, by the same build function.
TEST(OwnVersionRecord, HoldsTheDesignedContents)
{
    version_record_check::ExpectDesignedRecord(ExecutablePath());
}
