"""Saving and opening documents through the file dialog of the real window: a path typed into
the dialog's name field and Enter, the file on disk checked byte for byte, the panes after Open.

  files.py TONVIK
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402


def file_bytes(path):
    """The file's bytes once it exists and has stopped growing."""
    seen = []

    def stable():
        if not os.path.exists(path):
            return False
        with open(path, "rb") as f:
            seen.append(f.read())
        return len(seen) > 1 and seen[-1] == seen[-2] and seen[-1]

    return rw.wait_for(f"the file {path}", stable)


def test(program):
    t = rw.Tonvik(program, rw.settings(program, [("International Morse (.- -...)", "MorseIntWritten.dic")]))
    top = t.named("text", "txtTopName")
    bottom = t.named("text", "txtBottomName")
    home = os.environ["HOME"]
    caption = t.texts["Title"] + " - [{}]"

    # A new document is saved through the dialog: the active pane's text, in the file's
    # encoding with the line ends the program writes.
    t.focus(top)
    rw.type_text("cq de tonvik")
    rw.wait_equal("the lower pane", lambda: rw.text(bottom), "-.-. --.- / -.. . / - --- -. ...- .. -.-")
    saved = os.path.join(home, "first.txt")
    rw.key("ctrl+s")
    t.file_dialog("SaveTitle", saved)
    if file_bytes(saved) != b"CQ DE TONVIK\r\n":
        raise rw.Failure(f"{saved} holds {file_bytes(saved)!r}")
    rw.wait_equal("the caption", lambda: rw.name(t.window), caption.format(saved))

    # Save As from the menu, with the lower pane active: the Morse is what is saved.
    t.focus(bottom)
    rw.click(t.named("menu item", "mnuFile"))
    rw.click(t.named("menu item", "mnuFileSaveAs"))
    morse = os.path.join(home, "morse.txt")
    t.file_dialog("SaveTitle", morse)
    if file_bytes(morse) != b"-.-. --.- / -.. . / - --- -. ...- .. -.-\r\n":
        raise rw.Failure(f"{morse} holds {file_bytes(morse)!r}")
    rw.wait_equal("the caption", lambda: rw.name(t.window), caption.format(morse))

    # A document written elsewhere, in Windows-1251 with a Cyrillic word, opens into the
    # active pane upper-cased and translated into the other.
    other = os.path.join(home, "written elsewhere.txt")
    with open(other, "wb") as f:
        f.write("sos\r\nМир\r\n".encode("cp1251"))
    t.focus(top)
    rw.key("ctrl+o")
    t.file_dialog("OpenTitle", other)
    rw.wait_equal("the caption", lambda: rw.name(t.window), caption.format(other))
    rw.wait_equal("the upper pane", lambda: rw.text(top), "SOS\nМИР")
    rw.wait_equal("the lower pane", lambda: rw.text(bottom), "... --- ...\nМИР")
    # Opening changed nothing on disk.
    if file_bytes(other) != "sos\r\nМир\r\n".encode("cp1251"):
        raise rw.Failure(f"{other} changed when it was opened: {file_bytes(other)!r}")


sys.exit(rw.run(lambda: test(sys.argv[1])))
