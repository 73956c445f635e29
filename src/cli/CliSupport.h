#pragma once

// What every command of the command line uses: its options, its messages and
// exit statuses, the level files it reads and writes, and how it shows names.

#include "cli/LevelFiles.h"
#include "cli/Messages.h"
#include "cli/Options.h"
#include "cli/VisibleText.h"
#include "level/OwnerName.h"
#include "symmetry/Counted.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/Region.h"
