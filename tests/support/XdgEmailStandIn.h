#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A program named xdg-email, alone on the PATH for the lifetime of the object: a shell script
// that writes `output` to stderr, keeps its arguments one a line and exits with `exitStatus`.
// With `present` false the PATH holds no xdg-email at all. The PATH is restored afterwards.
class XdgEmailStandIn {
public:
    XdgEmailStandIn(const QByteArray& output, int exitStatus, bool present = true);
    ~XdgEmailStandIn();
    XdgEmailStandIn(const XdgEmailStandIn&) = delete;
    XdgEmailStandIn& operator=(const XdgEmailStandIn&) = delete;

    // The arguments of its last run, one each; empty when it did not run.
    QStringList arguments() const;

private:
    QTemporaryDir dir_;
    QByteArray savedPath_;
};
