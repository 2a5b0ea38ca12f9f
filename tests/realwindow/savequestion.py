"""The question about unsaved changes, asked by New and by Exit in the real window and answered
through the message box's buttons: Yes saves, No discards, Cancel keeps the text.

  savequestion.py TONVIK
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402

DICTIONARIES = [("International Morse (.- -...)", "MorseIntWritten.dic")]


def test(program):
    doc = os.path.join(os.environ["HOME"], "doc.txt")
    original = b"SOS\r\n"

    def on_disk():
        with open(doc, "rb") as f:
            return f.read()

    def start():
        with open(doc, "wb") as f:
            f.write(original)
        t = rw.Tonvik(program, rw.settings(program, DICTIONARIES), [doc])
        top = t.named("text", "txtTopName")
        bottom = t.named("text", "txtBottomName")
        rw.wait_equal("the opened document", lambda: rw.text(top), "SOS")
        return t, top, bottom

    def change(t, top, bottom):
        t.focus(top)
        rw.key("ctrl+End")
        rw.type_text(" cq")
        rw.wait_equal("the changed text", lambda: rw.text(top), "SOS CQ")
        rw.wait_equal("its translation", lambda: rw.text(bottom), "... --- ... / -.-. --.-")

    def ask(t, command):
        if command == "new":
            rw.key("ctrl+n")
        else:
            rw.click(t.named("menu item", "mnuFile"))
            rw.click(t.named("menu item", "mnuFileExit"))
        return t.message_box(t.texts["SaveAsk"])

    # New: Cancel keeps the changed text and its file, No discards the text, Yes saves it.
    t, top, bottom = start()
    caption = t.texts["Title"] + " - [{}]"
    untitled = caption.format(t.texts["UntitledFile"])
    change(t, top, bottom)
    t.answer(ask(t, "new"), "Cancel")
    rw.wait_equal("the text after Cancel", lambda: rw.text(top), "SOS CQ")
    rw.wait_equal("the caption after Cancel", lambda: rw.name(t.window), caption.format(doc))
    if on_disk() != original:
        raise rw.Failure(f"Cancel wrote the file: {on_disk()!r}")
    t.answer(ask(t, "new"), "No")
    rw.wait_equal("the upper pane after No", lambda: rw.text(top), "")
    rw.wait_equal("the lower pane after No", lambda: rw.text(bottom), "")
    rw.wait_equal("the caption after No", lambda: rw.name(t.window), untitled)
    if on_disk() != original:
        raise rw.Failure(f"No wrote the file: {on_disk()!r}")

    rw.key("ctrl+o")
    t.file_dialog("OpenTitle", doc)
    rw.wait_equal("the reopened document", lambda: rw.text(top), "SOS")
    change(t, top, bottom)
    t.answer(ask(t, "new"), "Yes")
    rw.wait_equal("the upper pane after Yes", lambda: rw.text(top), "")
    rw.wait_equal("the file after Yes", on_disk, b"SOS CQ\r\n")
    rw.wait_equal("the caption after Yes", lambda: rw.name(t.window), untitled)

    # Exit: Cancel keeps the program and its text, No ends it and leaves the file alone.
    t.stop()
    t, top, bottom = start()
    change(t, top, bottom)
    t.answer(ask(t, "exit"), "Cancel")
    rw.wait_equal("the text after Cancel", lambda: rw.text(top), "SOS CQ")
    if t.process.poll() is not None:
        raise rw.Failure("the program ended on Cancel")
    box = ask(t, "exit")
    rw.click(t.find("push button", "No", within=box))
    if t.wait_exit() != 0:
        raise rw.Failure(f"the program ended with {t.process.returncode}")
    if on_disk() != original:
        raise rw.Failure(f"No wrote the file: {on_disk()!r}")

    # Exit, Yes: the file holds the changed text when the program has ended.
    t, top, bottom = start()
    change(t, top, bottom)
    box = ask(t, "exit")
    rw.click(t.find("push button", "Yes", within=box))
    if t.wait_exit() != 0:
        raise rw.Failure(f"the program ended with {t.process.returncode}")
    if on_disk() != b"SOS CQ\r\n":
        raise rw.Failure(f"Yes on Exit saved {on_disk()!r}")


sys.exit(rw.run(lambda: test(sys.argv[1])))
