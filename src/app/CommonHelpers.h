#pragma once

// The helpers that many windows share, in one include.
#include "app/DateText.h"
#include "app/FileHelpers.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "platform/LocaleValues.h"
