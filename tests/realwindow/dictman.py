"""The dictionary manager of the real window, opened from the dictionaries button and from the
View menu: its list reads, through AT-SPI, as the installed dictionaries, and it closes with its
Exit button and with Esc.

  dictman.py TONVIK
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realwindow as rw  # noqa: E402

DICTIONARIES = [("International Morse (.- -...)", "MorseIntWritten.dic"), ("International Morse", "MorseInt.dic"),
                ("Русско-латинский словарь", "RuEnT.dic")]


def test(program):
    t = rw.Tonvik(program, rw.settings(program, DICTIONARIES))
    texts = rw.language_texts(program, "frmDicMan")
    title = texts["Title"]
    expected = [n for n, _ in DICTIONARIES]

    def open_manager():
        manager = t.window_named(lambda n: n == title, f"the window '{title}'")
        entries = t.find("list", texts["lstDicsName"], within=manager)
        rw.wait_equal("the dictionaries listed", lambda: [rw.name(i) for i in rw.children(entries)], expected)
        return manager

    rw.click(t.named("push button", "cmdDicName"))
    manager = open_manager()
    kind = rw.role(manager)
    rw.click(t.find("push button", texts["cmdExit"].replace("&", ""), within=manager))
    t.closed(kind, title)

    rw.click(t.named("menu item", "mnuView"))
    rw.click(t.named("menu item", "mnudicman"))
    manager = open_manager()
    rw.key("Escape")
    t.closed(kind, title)

    # The list in the main window is as it was.
    dictionaries = t.named("combo box", "lblDicName")
    rw.wait_equal("the chosen dictionary", lambda: rw.name(dictionaries), expected[0])


sys.exit(rw.run(lambda: test(sys.argv[1])))
