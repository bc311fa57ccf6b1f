#pragma once

// Lets a failure message show a QString as its text; GoogleTest would otherwise print it as a list
// of QChar. It stands in the global namespace, QString's own, where GoogleTest's printer finds it
// by argument-dependent lookup (also for the elements of a QStringList). Header only, so that the
// tests without a window can use it too.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
