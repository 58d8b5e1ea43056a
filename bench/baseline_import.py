#!/usr/bin/env python3
"""A straightforward import of divisions, standard library only, as the yardstick for ours.

Logs in to the service at the base address, downloads the league details of every division from
first to last and the players of every team, and builds the same 21 cell texts per player that
the program shows (point decimals, comma grouping), in the program's order. With --in-flight N
(default 1) N worker threads download and read the answers, each over one kept-alive
connection (http.client) of its own, as the program keeps N downloads in flight; the rows are
numbered in division and team order at the end. Prints the seconds from the first request to the
last row on the first line, and the number of rows on the second.

    baseline_import.py BASE_ADDRESS FIRST LAST [--in-flight N]
                       [--user U --password P --app-id I --app-key K]
"""

import argparse
import concurrent.futures
import decimal
import gzip
import http.client
import http.cookies
import math
import sys
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ElementTree
import zlib

SPECIALTIES = ["-", "Technical", "Quick", "Powerful", "Unpredictable", "Head", "X-Regainer"]
PLAYER_ELEMENTS = ["PlayerID", "PlayerName", "CountryID", "Age", "TSI", "Salary", "PlayerForm", "Experience",
                   "Leadership", "Agreeability", "Aggressiveness", "Honesty", "CareerGoals", "Specialty",
                   "TransferListed", "Cards", "InjuryLevel", "AgeDays"]
HEADERS = {"Content-Type": "text/xml", "Accept-Encoding": "gzip, deflate", "User-Agent": "baseline-import"}


class Service:
    """One kept-alive connection per host (as the program keeps one), and the service's cookies.
    A worker's copy (worker()) shares the server and the cookies, with connections of its own."""

    def __init__(self, base):
        self.base = base
        self.connections = {}
        self.cookies = {}

    def worker(self):
        copy = Service(self.base)
        copy.cookies = self.cookies
        copy.server = self.server
        return copy

    def connection(self, scheme, host):
        key = (scheme, host)
        if key not in self.connections:
            kind = http.client.HTTPSConnection if scheme == "https" else http.client.HTTPConnection
            self.connections[key] = kind(host, timeout=60)
        return self.connections[key]

    def get(self, url):
        parts = urllib.parse.urlsplit(url)
        target = parts.path + ("?" + parts.query if parts.query else "")
        headers = dict(HEADERS)
        cookies = self.cookies.copy()  # one step under the interpreter lock, while workers add theirs
        if cookies:
            headers["Cookie"] = "; ".join(f"{name}={value}" for name, value in cookies.items())
        for attempt in (1, 2):
            connection = self.connection(parts.scheme, parts.netloc)
            try:
                connection.request("GET", target, headers=headers)
                answer = connection.getresponse()
                body = answer.read()
                break
            except (http.client.HTTPException, ConnectionError):
                # The server closed the kept connection: one new one, as any client does.
                connection.close()
                del self.connections[(parts.scheme, parts.netloc)]
                if attempt == 2:
                    raise
        if answer.status != 200:
            raise SystemExit(f"HTTP {answer.status} for {url}")
        for header in answer.headers.get_all("Set-Cookie") or []:
            cookie = http.cookies.SimpleCookie()
            cookie.load(header)
            for name, morsel in cookie.items():
                self.cookies[name] = morsel.value
        encoding = answer.headers.get("Content-Encoding", "")
        if encoding == "gzip":
            body = gzip.decompress(body)
        elif encoding == "deflate":
            body = zlib.decompress(body)
        return body

    def login(self, user, password, app_id, app_key):
        servers = elements(self.get(self.base + "/Common/CHPP/System/chppxml.axd?file=servers"), ["RecommendedURL"])
        self.server = servers[0][0]
        query = urllib.parse.urlencode({"file": "login", "actionType": "Login", "loginname": user,
                                        "readonlypassword": password, "chppID": app_id, "chppKey": app_key})
        answer = elements(self.get(self.server + "/Common/CHPP/System/chppxml.axd?" + query), ["IsAuthenticated"])
        if not answer or answer[0][0] != "True":
            raise SystemExit("login refused")

    def division(self, division_id):
        return self.get(f"{self.server}/Common/chpp/League/chppxml.axd?file=leaguedetails"
                        f"&leagueLevelUnitID={division_id}")

    def players(self, team_id):
        return self.get(f"{self.server}/Common/chpp/Players/chppxml.axd?file=players&teamId={team_id}"
                        "&actionType=view")


def elements(document, names):
    """One row per element of the first name below HattrickData, one text per name."""
    root = ElementTree.fromstring(document)
    if root.tag != "HattrickData":
        root = root.find(".//HattrickData")
    columns = [["".join(e.itertext()) for e in root.iter(name)] for name in names]
    return [[column[i] if i < len(column) else "" for column in columns] for i in range(len(columns[0]))]


def pattern(value, digits, decimals=0, grouped=False):
    """A number with at least `digits` integer digits, halves away from zero on 15 digits."""
    exact = decimal.Decimal(format(value, ".15g"))
    rounded = exact.quantize(decimal.Decimal(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP)
    sign = "-" if rounded < 0 else ""
    whole, _, fraction = f"{abs(rounded):f}".partition(".")
    whole = whole.rjust(digits, "0")
    if grouped:
        whole = group_by_threes(whole)
    return sign + whole + ("." + fraction if decimals else "")


def group_by_threes(digits):
    head = len(digits) % 3 or 3
    return ",".join([digits[:head]] + [digits[i:i + 3] for i in range(head, len(digits), 3)])


def number(text):
    return float(text.replace(",", ""))


def convert_team_name(name):
    out = []
    word_start = True
    for c in name.replace("_", " "):
        out.append(c.upper() if word_start else c.lower())
        word_start = c in " \0\t\n\v\f\r"
    return "".join(out).replace("Fc", "FC")


def player_row(cells, team):
    (player_id, name, _country, age, tsi, salary, form, experience, leadership, agreeability, aggressiveness,
     honesty, goals, specialty, transfer_listed, cards, injury, age_days) = cells
    row = ["", player_id, name, team, "", age + "." + pattern(number(age_days), 3),
           pattern(number(tsi), 6, grouped=True), pattern(number(salary) / 10, 6, grouped=True), form,
           pattern(number(experience), 2), leadership, agreeability, aggressiveness, honesty,
           pattern(number(goals), 3)]
    index = int(specialty)
    row.append(SPECIALTIES[index] if 0 <= index < len(SPECIALTIES) else specialty)
    row += [transfer_listed, cards]
    injury_level = round(float(injury))
    row.append("-" if injury_level == -1 else str(injury_level))
    f = round(float(form))
    if f == 8:
        f = 7
    t, s, e = number(row[6]), number(row[7]), number(row[9])
    row.append(pattern(t / s * (7 / f), 1, decimals=2) if f != 0 and s != 0 else "")
    row.append(pattern(math.floor(t * (math.sqrt(e) / 10 + 1)), 6, grouped=True))
    return row


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("base")
    parser.add_argument("first", type=int)
    parser.add_argument("last", type=int)
    parser.add_argument("--in-flight", type=int, default=1)
    parser.add_argument("--user", default="demo")
    parser.add_argument("--password", default="demo-ro-password")
    parser.add_argument("--app-id", default="4711")
    parser.add_argument("--app-key", default="3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A2")
    args = parser.parse_args()

    start = time.perf_counter()
    service = Service(args.base.rstrip("/"))
    service.login(args.user, args.password, args.app_id, args.app_key)
    local = threading.local()

    def own_service():
        if not hasattr(local, "service"):
            local.service = service.worker()
        return local.service

    def division_teams(division_id):
        return elements(own_service().division(division_id), ["TeamID", "TeamName"])

    def team_rows(team_id, name):
        return [player_row(cells, name) for cells in elements(own_service().players(int(team_id)), PLAYER_ELEMENTS)]

    teams = {}
    squads = []  # the futures of every team's rows, in division and team order
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.in_flight) as pool:
        # Every league details download is queued first; a division's teams are queued as soon as
        # its answer is read, behind them, so that the workers never wait for the next request.
        divisions = [pool.submit(division_teams, d) for d in range(args.first, args.last + 1)]
        for division in divisions:
            for team_id, team_name in division.result():
                if team_id in teams:
                    continue
                name = convert_team_name(team_name)
                teams[team_id] = name
                squads.append(pool.submit(team_rows, team_id, name))
        players = {}
        for squad in squads:
            for row in squad.result():
                if "#" + row[1] not in players:
                    players["#" + row[1]] = row
    for position, row in enumerate(players.values(), 1):
        row[0] = f"{position:03d}"
    seconds = time.perf_counter() - start
    print(f"{seconds:.6f}")
    print(len(players))
    return 0


if __name__ == "__main__":
    sys.exit(main())
