#pragma once
// Tests of files that may not be read or written run their body in a child of the test program
// inside a private user namespace in which it is an ordinary user without any privilege: there
// file permissions refuse for root (CI's user) as they do for every user. The child maps its user
// itself, so no particular version of any tool is needed.

#include <string>

/// The lines a child writes to its uid_map and to its gid_map to be its user and group in its namespace.
struct IdMaps {
    std::string users;
    std::string groups;
};
/// This process's user and group as id 1000 inside: the maps of the child of runUnprivileged.
IdMaps ordinaryUserMaps();
/// Why the system refuses a forked child the user namespace with these maps, in the words of the
/// step that failed and the system's reason, as it refuses the child of runUnprivileged; empty when
/// the child gets it. A test that needs the child to run asks this first.
std::string userNamespaceRefusal(const IdMaps& maps = ordinaryUserMaps());
/// Runs the disabled test `test` ("Suite.DISABLED_Name") of this program in such a child, its output
/// forwarded to this one's, and fails the calling test unless the child ran it and it passed. Skips
/// the calling test, with the system's reason, on a machine that allows no such user namespace.
void runUnprivileged(const std::string& test, const IdMaps& maps = ordinaryUserMaps());
/// Runs the disabled test `test` as runUnprivileged does, but as the root of its user namespace with a
/// mount namespace of its own: it may mount a file system (a small tmpfs, one remounted read-only)
/// that no other process sees, where a read-only disk refuses root too. Skips the same way.
void runWithOwnMounts(const std::string& test);
/// Whether this process is the child of runUnprivileged or runWithOwnMounts; the child's test asserts it first, so that
/// a disabled test run by hand says what it is for instead of failing for want of its namespace.
bool unprivilegedChild();
