#include "platform/ui/ToolBarIcons.h"

#include <QApplication>
#include <QStyle>

#include <iterator>

// The icons are a resource of a static library; it has to be registered explicitly, and the macro
// only works at global scope.
static void registerToolBarIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace {

struct ButtonPicture {
    const char* file;
    QStyle::StandardPixmap fallback;
};

// Index = button number - 1.
constexpr ButtonPicture kButtonPictures[] = {
    {"client", QStyle::SP_DirHomeIcon},
    {"backup", QStyle::SP_DriveHDIcon},
    {"document", QStyle::SP_FileIcon},
    {"items", QStyle::SP_FileDialogListView},
    {"addresses", QStyle::SP_FileDialogContentsView},
    {"templates", QStyle::SP_FileDialogDetailedView},
    {"post", QStyle::SP_DialogApplyButton},
    {"help", QStyle::SP_DialogHelpButton},
    {"exit", QStyle::SP_DialogCloseButton},
};

}  // namespace

QIcon ToolBarIcon(int button) {
    constexpr int count = int(std::size(kButtonPictures));
    if (button < 1 || button > count)
        return QIcon();
    const ButtonPicture& picture = kButtonPictures[button - 1];
    QIcon icon = ToolBarIcon(QLatin1String(picture.file));
    return icon.isNull() ? QApplication::style()->standardIcon(picture.fallback) : icon;
}

QIcon ToolBarIcon(const QString& name) {
    static const bool registered = (registerToolBarIconResource(), true);
    Q_UNUSED(registered);
    QIcon icon(QStringLiteral(":/icons/%1.svg").arg(name));
    // Without the SVG icon engine QIcon falls back to its pixmap engine, which cannot read the
    // file and stays empty; the SVG engine itself reports no fixed sizes, so rendering one is
    // the reliable test.
    if (icon.isNull() || icon.pixmap(QSize(32, 32)).isNull())
        return QIcon();
    return icon;
}
