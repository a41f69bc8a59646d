#pragma once

// Every table setting away from its default, once: as command-line arguments and as the
// settings they stand for. Shared by the in-process and the process tests.
#include "tablegenerator.h"

#include <QStringList>

QStringList everyOption();
TableSettings everySetting();
