#pragma once

class QPushButton;
class QString;
class QWidget;

// The small "..." button beside a field that opens the list or table its value is chosen
// from. It never becomes the default button: Return in a dialog stays with the dialog's own.
QPushButton* NewChooserButton(QWidget* parent, const QString& objectName);
