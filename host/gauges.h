// The host interface as a module sees it.
#pragma once

#include "host/constants.h"
#include "host/layout_checks.h"
#include "host/records.h"
#include "host/tokens.h"
#include "host/types.h"
