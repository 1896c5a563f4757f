#pragma once

#include <QString>

// Per-user settings addressed by application, section and key, kept as one INI file per
// application in the user's configuration folder (~/.config/Bilanzo/<application>.ini).
// Values are text. Application names used: "Bilanzo Invoice", "Invoice", "Bilanzo".

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Returns false when the value could not be written.
bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);
void DeleteSetting(const QString& application, const QString& section, const QString& key);

// The folder that holds the settings files; tests point it at a temporary folder.
void SetSettingsFolder(const QString& folder);
QString SettingsFolder();

// The settings section of an installation: the start directory with every ":", "\" and "/"
// removed (C:\Programme\Rechnung gives CProgrammeRechnung, /opt/invoice gives optinvoice).
QString InstallationSection(const QString& startDirectory);

inline const char* const kAppInvoice = "Bilanzo Invoice";
inline const char* const kAppTitle = "Invoice";
inline const char* const kAppAccounting = "Bilanzo";
