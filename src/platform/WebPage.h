#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens a web page in the desktop's browser through xdg-open. `failed` runs (later, from the
// event loop) when the page could not be shown in any way: xdg-open missing or not starting,
// or ending with an error because no browser is set up. QDesktopServices only reports whether
// the launcher started, not whether it found a browser, so the exit status is watched here.
void OpenWebPage(const QUrl& url, std::function<void()> failed);
