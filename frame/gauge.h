// Everything a gauge module's source needs.
#pragma once

#include "frame/elements.h"
#include "frame/format.h"
#include "frame/forms.h"
#include "frame/helpers.h"
#include "frame/module.h"
#include "frame/mouse.h"
#include "frame/sound.h"
