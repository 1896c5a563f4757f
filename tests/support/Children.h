#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>
#include <source_location>
#include <stdexcept>

// Thrown once a missing child has been reported: the test cannot go on without it, and the
// null pointer it would get crashes the test program without saying what was missing.
struct MissingChild : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The child of `parent` (at any depth) with this type and object name. A missing child fails
// the running test at the caller's line, naming the child, and stops the test program.
template <class T>
T* child(const QObject* parent, const QString& name,
         const std::source_location& where = std::source_location::current()) {
    if (T* found = parent->findChild<T*>(name))
        return found;
    const QByteArray message = "no child " + QByteArray(T::staticMetaObject.className()) + " \"" +
                               name.toUtf8() + "\" in " + parent->metaObject()->className() +
                               " \"" + parent->objectName().toUtf8() + "\"";
    QTest::qFail(message.constData(), where.file_name(), int(where.line()));
    throw MissingChild(message.toStdString());
}
