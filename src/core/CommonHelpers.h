#pragma once

// The helpers that many windows share, in one include.
#include "core/DateText.h"
#include "core/FileHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
