#!/usr/bin/env python3
"""Checks that every reward a game gave for an advertisement was paid for by that advertisement.

    check_ad_fairness.py DATA_DIR [DATA_DIR ...]

Reads a data directory's analytics.jsonl (the events the game reported, with their game time) and
timber-isles.log (the same events as "Flurry Log Event NAME" lines, in order among what the ad
network told the game). Lining the two up gives one history per run of the game, in which it
checks:

- every "ActivateOffer" with "State" "Accepted" follows a rewarded video that was shown while that
  offer was on the panel and ran to its end before the offer was applied;
- every "CompleteUpgrade" with "IsPaid" "False" follows a rewarded video shown outside an offer
  that ran to its end and paid for no other upgrade;
- no video pays twice, and a video watched to its end is not lost: the offer it was shown for is
  not applied as declined, and the free upgrade it was shown for comes before the next video.

A video belongs to the offer presented last and not yet applied when it starts, else to the upgrade
shop. A run that ends during a video, or between a video and its reward, is not held against the
game. Prints a summary and every fault of each directory; the exit status is 0 when all are fair,
1 when any fault was found and 2 when a directory cannot be read. Standard library only.
"""
import json
import os
import re
import signal
import sys

# A log line carries the message alone or behind a one-letter level.
LOG_LINE = re.compile(r"^(?:[IE] )?(?P<text>.*?)\s*$")
EVENT_LINE = re.compile(r"^Flurry Log Event (?P<name>\S+)$")
SESSION_START = "Flurry Initialized"
VIDEO_SHOWN = "Appodeal onRewardedVideoShown"
VIDEO_FINISHED = "Appodeal onRewardedVideoFinished"
VIDEO_CLOSED = "Appodeal onRewardedVideoClosed"
INTERSTITIAL_SHOWN = "Appodeal onInterstitialShown"


class Unreadable(Exception):
    pass


def read_events(path):
    events = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip():
                    record = json.loads(line)
                    events.append((record["event"], record.get("params", {})))
    except (OSError, ValueError, KeyError, TypeError) as error:
        raise Unreadable(f"{path}: {error}") from error
    return events


def read_log(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return [LOG_LINE.match(line).group("text") for line in f]
    except OSError as error:
        raise Unreadable(f"{path}: {error}") from error


def history(events, log_lines):
    """The log's ad notices and session starts with each analytics event in its place."""
    steps = []
    next_event = 0
    for text in log_lines:
        match = EVENT_LINE.match(text)
        if match:
            if next_event >= len(events) or events[next_event][0] != match.group("name"):
                raise Unreadable(
                    f"the log's event {next_event + 1} ({match.group('name')}) is not the analytics log's")
            steps.append(("event",) + events[next_event])
            next_event += 1
        elif text in (SESSION_START, VIDEO_SHOWN, VIDEO_FINISHED, VIDEO_CLOSED, INTERSTITIAL_SHOWN):
            steps.append((text,))
    if next_event != len(events):
        raise Unreadable(f"the analytics log holds {len(events) - next_event} events the log does not")
    return steps


class Video:
    def __init__(self):
        self.finished = False
        self.closed = False
        self.paid = False

    @property
    def watched(self):
        return self.closed and self.finished


class Offer:
    def __init__(self, kind):
        self.kind = kind
        # The videos shown while it was on the panel.
        self.videos = []


class Checker:
    def __init__(self):
        self.faults = []
        # The game time of the last event, where a fault is reported.
        self.time = "?"
        self.counts = dict.fromkeys(
            ["runs", "presented", "accepted", "declined", "free upgrades", "videos", "watched",
             "closed early", "interstitials"], 0)
        self._start_session()

    def _start_session(self):
        self.open_offers = []
        self.video = None
        self.shop_videos = []

    def fault(self, text):
        self.faults.append(f"at {self.time}: {text}")

    def run(self, steps):
        for step in steps:
            kind = step[0]
            if kind == SESSION_START:
                self.counts["runs"] += 1
                self._start_session()
            elif kind == VIDEO_SHOWN:
                self.on_video_shown()
            elif kind == VIDEO_FINISHED and self.video:
                self.video.finished = True
            elif kind == VIDEO_CLOSED and self.video:
                self.on_video_closed()
            elif kind == INTERSTITIAL_SHOWN:
                self.counts["interstitials"] += 1
            elif kind == "event":
                self.on_event(step[1], step[2])

    def on_video_shown(self):
        self.counts["videos"] += 1
        self.video = Video()
        if self.open_offers:
            self.open_offers[-1].videos.append(self.video)
        else:
            for earlier in self.shop_videos:
                if earlier.watched and not earlier.paid:
                    self.fault("a video watched to its end outside any offer paid for no free upgrade")
                    earlier.paid = True
            self.shop_videos.append(self.video)

    def on_video_closed(self):
        self.video.closed = True
        self.counts["watched" if self.video.finished else "closed early"] += 1
        self.video = None

    def on_event(self, name, params):
        self.time = params.get("GameTime", "?")
        if name == "PresentOffer":
            self.counts["presented"] += 1
            self.open_offers.append(Offer(params.get("Kind")))
        elif name == "ActivateOffer":
            self.on_offer_applied(params.get("Kind"), params.get("State"))
        elif name == "CompleteUpgrade" and params.get("IsPaid") == "False":
            self.on_free_upgrade(params.get("Kind"), params.get("Level"))

    def on_offer_applied(self, kind, state):
        offer = next((o for o in self.open_offers if o.kind == kind), None)
        if offer:
            self.open_offers.remove(offer)
        videos = offer.videos if offer else []
        unpaid = [v for v in videos if v.watched and not v.paid]
        if state == "Accepted":
            self.counts["accepted"] += 1
            if unpaid:
                unpaid[0].paid = True
            else:
                self.fault(f"{kind} applied as Accepted without a video watched to its end for it")
        else:
            self.counts["declined"] += 1
            if unpaid:
                self.fault(f"{kind} applied as {state} although its video was watched to its end")

    def on_free_upgrade(self, kind, level):
        self.counts["free upgrades"] += 1
        unpaid = [v for v in self.shop_videos if v.watched and not v.paid]
        if unpaid:
            unpaid[0].paid = True
        else:
            self.fault(f"{kind} level {level} taken for free without a video watched to its end")

    def summary(self):
        return ", ".join(f"{count} {name}" for name, count in self.counts.items())


def check(data_dir):
    events = read_events(os.path.join(data_dir, "analytics.jsonl"))
    log_lines = read_log(os.path.join(data_dir, "timber-isles.log"))
    checker = Checker()
    checker.run(history(events, log_lines))
    return checker


def main(argv):
    # Piped into head or less: stop quietly when the reader has had enough.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(argv) >= 2 else 2
    status = 0
    for data_dir in argv[1:]:
        try:
            checker = check(data_dir)
        except Unreadable as error:
            print(f"{data_dir}: cannot be checked: {error}")
            status = 2
            continue
        verdict = "fair" if not checker.faults else f"{len(checker.faults)} faults"
        print(f"{data_dir}: {verdict}; {checker.summary()}")
        for fault in checker.faults:
            print(f"  {fault}")
        if checker.faults and status == 0:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
