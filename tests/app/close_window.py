#!/usr/bin/env python3
"""Runs the program on the X display, waits for its main window and closes it as a window manager
does (WM_DELETE_WINDOW), then ends with the program's exit code.

  close_window.py [--title TEXT] [--tree FILE] [--limit SECONDS] -- PROGRAM ARGS...

--title waits for a window of exactly that title (default: any ending in "QORVANE 3D"); --tree
writes `xwininfo -root -tree` into FILE once the window is found. Exit code 97 when no window
came within the limit (the program is then killed), otherwise the program's own.
"""
import argparse
import subprocess
import sys
import time

from Xlib import X, display, protocol


def title(d, window):
    """The window's UTF-8 title (_NET_WM_NAME), else its WM_NAME."""
    net = window.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
    if net is not None:
        value = net.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
    name = window.get_wm_name()
    return name if isinstance(name, str) else ""


def main_windows(d, wanted):
    """Top-level windows as wide as the main window (never the splash) whose title is the wanted one."""
    found = []
    for child in d.screen().root.query_tree().children:
        # Windows come and go while the program starts (splash, menus, GL surfaces): one that went
        # away between the two queries is skipped.
        try:
            grandchildren = list(child.query_tree().children)
        except Exception:
            continue
        for window in [child] + grandchildren:
            try:
                name = title(d, window)
                geometry = window.get_geometry()
                attributes = window.get_attributes()
            except Exception:
                continue
            if attributes.map_state != X.IsViewable or geometry.width < 900:
                continue
            if (wanted and name == wanted) or (not wanted and name.endswith("QORVANE 3D")):
                found.append(window)
    return found


def close(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", default="")
    parser.add_argument("--tree", default="")
    parser.add_argument("--limit", type=float, default=60)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    program = subprocess.Popen(command)
    d = display.Display()
    deadline = time.time() + options.limit
    while time.time() < deadline and program.poll() is None:
        windows = main_windows(d, options.title)
        if windows:
            if options.tree:
                with open(options.tree, "w", encoding="utf-8") as tree:
                    tree.write(subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout)
            # A moment for the window to settle its first frame before the close; a window that
            # was replaced meanwhile is looked for again.
            time.sleep(1.0)
            try:
                close(d, windows[0])
            except Exception:
                continue
            return program.wait(timeout=options.limit)
        time.sleep(0.1)
    if program.poll() is not None:
        return program.returncode
    program.kill()
    program.wait()
    return 97


if __name__ == "__main__":
    sys.exit(main())
