"""Find in the real window: Ctrl+F, a word typed into the find window, Find; the pane's
selection read through AT-SPI's text interface, as a screen reader reads it.

  find.py TONVIK
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402


def test(program):
    t = rw.Tonvik(program, rw.settings(program, [("International Morse (.- -...)", "MorseIntWritten.dic")]))
    texts = rw.language_texts(program, "frmFindR")
    top = t.named("text", "txtTopName")
    bottom = t.named("text", "txtBottomName")
    t.focus(top)
    rw.type_text("sos morse sos")
    rw.wait_equal("the upper pane", lambda: rw.text(top), "SOS MORSE SOS")

    def find(word):
        window = t.window_named(lambda n: n == texts["Title"], "the find window")
        field = t.find("text", texts["lblWhat"].replace("&", ""), within=window)
        rw.click(field)
        rw.wait_for("the focus in the find field", lambda: rw.has_state(field, rw.pyatspi.STATE_FOCUSED))
        rw.key("ctrl+a")
        rw.type_text(word)
        rw.wait_equal("the word to find", lambda: rw.text(field), word.upper())
        rw.click(t.find("push button", texts["cmdFind"].replace("&", ""), within=window))
        return window

    # The word typed in lower case is found in the upper pane and selected there.
    rw.key("ctrl+f")
    find("morse")
    rw.wait_equal("the selection in the upper pane", lambda: rw.selection(top), (4, 9))

    # In the lower pane, the Morse of a letter.
    t.focus(bottom)
    rw.key("ctrl+f")
    find("---")
    rw.wait_equal("the selection in the lower pane", lambda: rw.selection(bottom), (4, 7))

    # A word that is not there: a message box says so and the selection stays.
    window = find("qrz")
    box = t.message_box(texts["NothingFound"])
    t.answer(box, "OK")
    rw.wait_equal("the selection in the lower pane", lambda: rw.selection(bottom), (4, 7))
    rw.click(t.find("push button", texts["cmdCancel"].replace("&", ""), within=window))
    t.closed("dialog", texts["Title"])


sys.exit(rw.run(lambda: test(sys.argv[1])))
