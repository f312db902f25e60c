#pragma once

#include <string>

#include "records/ByteConverter.h"

// The progress file as JSON: every stored field under the name of its record field, enumerations
// by member name. Throws ProgressRecordError naming the record and offset when the file cannot be
// read whole.
std::string DumpProgressFile(ConstByteSpan bytes);
