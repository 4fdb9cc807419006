#pragma once
// Tests of files that may not be read or written, and of disks that take no writes, run their body
// in a child of the test program inside private Linux namespaces: there file permissions refuse for
// root as for an ordinary user, and a read-only mount made there is seen by no other process.

#include <string>

/// How the child of runIsolated is set apart.
enum class Isolation {
    /// An ordinary user without any privilege (a private user namespace in which it is not root), so
    /// that permissions refuse as they do for every user.
    Unprivileged,
    /// The superuser of a private user and mount namespace, who may mount (see mountReadOnly).
    OwnMounts,
};

/// Runs the disabled test `test` ("Suite.DISABLED_Name") of this program in a child isolated so, its
/// output forwarded to this one's, and fails the calling test unless the child ran it and it passed.
/// Skips the calling test, saying why, on a machine that allows no such namespace.
void runIsolated(const std::string& test, Isolation isolation);
/// Whether this process is the child of runIsolated; the child's test asserts it first, so that a
/// disabled test run by hand says what it is for instead of failing for want of its namespace.
bool isolatedChild();
/// Makes a folder read-only for this process's mount namespace (a read-only bind over itself): in
/// the OwnMounts child only. False with the system's reason in error.
bool mountReadOnly(const std::string& folder, std::string& error);
