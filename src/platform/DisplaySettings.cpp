/*
 * Reads and writes the start-page flag as "1" or "0". A missing value, or any stored value other
 * than "0" after trimming, counts as on.
 */
#include "platform/DisplaySettings.h"

#include "platform/SettingsStore.h"

namespace {
const QString kStartPageKey = QStringLiteral("StartPage");
}  // namespace

bool ShowStartPage() {
    return GetSetting(kAppTitle, "Settings", kStartPageKey, QStringLiteral("1")).trimmed() !=
           QLatin1String("0");
}

void SetShowStartPage(bool show) {
    SaveSetting(kAppTitle, "Settings", kStartPageKey,
                show ? QStringLiteral("1") : QStringLiteral("0"));
}
