#pragma once

#include "booklet/report/BarCodeCommand.h"
#include "booklet/report/LineCommand.h"
#include "booklet/report/PictureCommand.h"
#include "booklet/report/TextCommand.h"

#include <variant>

// One drawing command of a page; later commands are drawn over earlier ones.
using PageCommand = std::variant<TextCommand, PictureCommand, LineCommand, BarCodeCommand>;
