#pragma once
// File paths inside message texts, shortened for a one-line status so that a path's file name and
// the reason after it stay readable.

#include <QString>

namespace qor::ui {

/// A path of more than `longest` characters cut in its middle: its start up to a folder separator,
/// "…", and its file name (itself cut in the middle only when it alone is too long).
QString shortenPathMiddle(const QString& path, int longest);
/// The message with every quoted path («…» holding a slash or a backslash) shortened by
/// `shortenPathMiddle`; the rest of the text is kept as it is.
QString shortenQuotedPaths(const QString& text, int longest);

}  // namespace qor::ui
