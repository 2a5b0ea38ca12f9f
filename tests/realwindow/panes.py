"""Typing in each pane of the real window: the other pane reads as its translation.

  panes.py TONVIK
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402


def test(program):
    events = rw.TextEvents()
    t = rw.Tonvik(program, rw.settings(program, [("International Morse (.- -...)", "MorseIntWritten.dic")]))
    top = t.named("text", "txtTopName")
    bottom = t.named("text", "txtBottomName")

    def announced(pane, expected):
        # A screen reader follows the passive pane by the changes the program announces.
        rw.wait_equal(f"the announced text of the {pane.lower()}", lambda: events.heard(pane), expected)

    # Text typed in lower case stands upper-cased in the upper pane, and in Morse below it.
    t.focus(top)
    rw.type_text("sos morse")
    rw.wait_equal("the upper pane", lambda: rw.text(top), "SOS MORSE")
    rw.wait_equal("the lower pane", lambda: rw.text(bottom), "... --- ... / -- --- .-. ... .")
    announced(rw.name(bottom), "... --- ... / -- --- .-. ... .")

    # Morse typed over all of the lower pane stands as text in the upper one.
    t.focus(bottom)
    rw.key("ctrl+a")
    rw.wait_for("all of the lower pane selected", lambda: rw.selection(bottom) == (0, len(rw.text(bottom))))
    rw.type_text(".-- .... .- - / .... .- - ....")
    rw.wait_equal("the lower pane", lambda: rw.text(bottom), ".-- .... .- - / .... .- - ....")
    rw.wait_equal("the upper pane", lambda: rw.text(top), "WHAT HATH")
    announced(rw.name(top), "WHAT HATH")


sys.exit(rw.run(lambda: test(sys.argv[1])))
