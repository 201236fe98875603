#pragma once

// The whole data module: wire format, value codes, command vocabulary, the parameter
// block, the parameter model and the settings file.
#include "commands.h"
#include "configfile.h"
#include "frames.h"
#include "model.h"
#include "parameterblock.h"
#include "trace.h"
#include "valuecodes.h"
