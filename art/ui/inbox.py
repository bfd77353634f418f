"""The mailbox's icons: a closed envelope while a mail is unread, an open one once it is read, each with a gift when
the mail carries one. The plain closed envelope also stands on the home's mail button while nothing is unread, so it
bears no mark of news: the button's badge counts the unread mails."""

from icons import box, fill, icon, line
from svg import INK

CLOSED = [box(8, 26, 80, 54, 8, "blue"), line("M14 32L48 58L82 32", 5, INK)]
OPENED = [fill("M8 44L48 14L88 44V72Q88 80 80 80H16Q8 80 8 72Z", "white", 6),
          box(20, 22, 56, 40, 4, "white"), line("M30 34H66M30 44H58", 5, "grey"),
          fill("M8 44L48 70L88 44V72Q88 80 80 80H16Q8 80 8 72Z", "white", 6), line("M14 76L40 58M82 76L56 58", 4, "grey")]
GIFT = [box(58, 50, 32, 28, 4, "purple"), box(55, 44, 38, 12, 4, "purple"), fill("M70 44H78V78H70Z", "yellow", 0),
        line("M74 44C62 30 56 44 74 44C86 30 92 44 74 44", 5, "yellow")]


def sprites():
    return {
        "default_inbox_icon": icon(CLOSED),
        "default_inbox_icon_read": icon(OPENED),
        "default_inbox_gift_icon": icon(CLOSED + GIFT),
        "default_inbox_gift_icon_read": icon(OPENED + GIFT),
    }
