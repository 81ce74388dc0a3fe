#pragma once

#include <QString>

// The application title: the program file's name without its folder, cut at its first full
// stop, with every character after the first in lower case ("QUELPO.EXE" gives "Quelpo",
// "a.b.exe" gives "a"). It captions the information message and the error box.
QString applicationTitle(const QString &programFile);

// The title as this program shows it. Program files on Linux are named in lower case ("quelpo"),
// where the rule alone would give a lower-case title; the first letter is raised so that the
// dialogs read "Quelpo".
QString programTitle(const QString &programFile);
