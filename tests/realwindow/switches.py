"""The main window's switches: the reverse switch, the prosign switch and the dictionary list,
each changed with the mouse or the keyboard and read in the panes.

  switches.py TONVIK
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402

WRITTEN = "International Morse (.- -...)"
KEYED = "International Morse"
RU_LATIN = "Русско-латинский словарь"


def test(program):
    t = rw.Tonvik(program, rw.settings(program, [(WRITTEN, "MorseIntWritten.dic"), (KEYED, "MorseInt.dic"),
                                                 (RU_LATIN, "RuEnT.dic")]))
    top = t.named("text", "txtTopName")
    bottom = t.named("text", "txtBottomName")
    reverse = t.named("check box", "chkRevertName")
    prosigns = t.named("check box", "chkProsName")
    prosign_item = t.hidden("menu item", t.texts["mnuProsigns"].replace("&", ""))
    # On Linux a list is called by its label.
    dictionaries = t.named("combo box", "lblDicName")

    def lower(expected, what):
        rw.wait_equal(f"the lower pane {what}", lambda: rw.text(bottom), expected)

    def choose(dictionary):
        rw.click(dictionaries)
        rw.click(t.find("list item", dictionary, within=dictionaries))
        rw.wait_equal("the chosen dictionary", lambda: rw.name(dictionaries), dictionary)

    def prosign_state(on):
        rw.wait_for(f"both prosign switches {'on' if on else 'off'}",
                    lambda: rw.checked(prosigns) == on and rw.checked(prosign_item) == on)

    rw.wait_equal("the first dictionary chosen", lambda: rw.name(dictionaries), WRITTEN)
    prosign_state(True)
    t.focus(top)
    rw.type_text("<.- .-.>")
    lower("<.-.-.- -....- / .-.-.- -....- .-.-.->", "with the Morse signs themselves in Morse")

    # The reverse switch: the upper pane's Morse is read back as text.
    rw.click(reverse)
    rw.wait_for("the reverse switch on", lambda: rw.checked(reverse))
    lower("<AR>", "translated backwards")
    rw.click(reverse)
    rw.wait_for("the reverse switch off", lambda: not rw.checked(reverse))
    lower("<.-.-.- -....- / .-.-.- -....- .-.-.->", "translated forwards again")

    # A dictionary without Morse leaves the Morse as it is; the prosign pass joins the
    # bracketed signs into one.
    choose(RU_LATIN)
    lower(".-.-.", "through the transliteration and the prosign pass")
    rw.click(prosigns)
    prosign_state(False)
    lower("<.- .-.>", "without the prosign pass")
    # The menu's shortcut is the same switch.
    t.focus(top)
    rw.key("ctrl+u")
    prosign_state(True)
    lower(".-.-.", "with the prosign pass again")

    # Another dictionary from the list; the last one chosen with the arrow key and Enter.
    choose(KEYED)
    t.focus(top)
    rw.key("ctrl+a")
    rw.type_text("sos")
    lower(". . .   - - -   . . .   ", "in keyed spacing")
    rw.click(dictionaries)
    t.find("list", "", within=dictionaries)  # the list has opened
    rw.key("Up", "Return")
    rw.wait_equal("the chosen dictionary", lambda: rw.name(dictionaries), WRITTEN)
    lower("... --- ...", "in written spacing")


sys.exit(rw.run(lambda: test(sys.argv[1])))
