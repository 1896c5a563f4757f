#pragma once

#include <QString>
#include <functional>

// The help: HTML pages per help file in the program folder, "help/<help file name without
// extension, lower case>/" ("invhger.hlp" -> help/invhger/), with the contents page
// "index.html" and one page "topic_<n>.html" per topic number.

// The page for a topic of the program-wide help file (text 1068 of the current language);
// topic 0, or a topic without a page, gives the contents page.
QString HelpPagePath(int topic);

// Opens the help at a topic (0: contents) through the installed viewer.
void ShowHelp(int topic = 0);

// The windowing layer installs the viewer that shows a page.
void SetHelpViewer(std::function<void(const QString& pagePath)> viewer);
