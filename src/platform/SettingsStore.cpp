#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

QString settingsFile(const QString& application) {
    return QDir(SettingsFolder()).filePath(application + QStringLiteral(".ini"));
}

// QSettings uses "/" to separate groups; sections and keys are single names here.
QString settingsKey(const QString& section, const QString& key) {
    QString s = section;
    QString k = key;
    s.replace('/', '_');
    k.replace('/', '_');
    return s + '/' + k;
}

}  // namespace

void SetSettingsFolder(const QString& folder) {
    folderOverride() = folder;
}

QString SettingsFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Bilanzo"));
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    QSettings settings(settingsFile(application), QSettings::IniFormat);
    const QVariant value = settings.value(settingsKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    QDir().mkpath(SettingsFolder());
    QSettings settings(settingsFile(application), QSettings::IniFormat);
    settings.setValue(settingsKey(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void DeleteSetting(const QString& application, const QString& section, const QString& key) {
    QSettings settings(settingsFile(application), QSettings::IniFormat);
    settings.remove(settingsKey(section, key));
    settings.sync();
}

QString InstallationSection(const QString& startDirectory) {
    QString section = startDirectory;
    section.remove(':');
    section.remove('\\');
    section.remove('/');
    return section;
}
