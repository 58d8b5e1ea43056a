<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Authorization</name>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Der Spieldienst war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The authorization was cancelled.</source>
        <translation>Die Autorisierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the authorization.</source>
        <translation>Der Spieldienst gab keine brauchbare Antwort auf die Autorisierung.</translation>
    </message>
    <message>
        <source>The game service refused the application&apos;s authorization request: check the consumer key and secret, and the computer&apos;s clock.</source>
        <translation>Der Spieldienst hat die Autorisierungsanfrage der Anwendung abgelehnt: Prüfe Consumer Key und Secret sowie die Uhr des Computers.</translation>
    </message>
    <message>
        <source>The game service refused the code.</source>
        <translation>Der Spieldienst hat den Code abgelehnt.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Angemeldet, aber die Daten deines Teams konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>withdraw Brantolo&apos;s access on the game&apos;s site to end it there.</source>
        <translation>entziehe Brantolo auf der Seite des Spiels den Zugriff, um sie dort zu beenden.</translation>
    </message>
    <message>
        <source>No authorization was stored; there was nothing to forget.</source>
        <translation>Es war keine Autorisierung gespeichert; es gab nichts zu vergessen.</translation>
    </message>
    <message>
        <source>The authorization was forgotten.</source>
        <translation>Die Autorisierung wurde vergessen.</translation>
    </message>
    <message>
        <source>The authorization was deleted here; the game service could not be reached to end it there.</source>
        <translation>Die Autorisierung wurde hier gelöscht; der Spieldienst war nicht erreichbar, um sie dort zu beenden.</translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service refused to end it: </source>
        <translation>Die Autorisierung wurde hier gelöscht, aber der Spieldienst hat abgelehnt, sie zu beenden: </translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service gave no usable answer to ending it: </source>
        <translation>Die Autorisierung wurde hier gelöscht, aber der Spieldienst gab keine brauchbare Antwort auf das Beenden: </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it; it was deleted here.</source>
        <translation>Die gespeicherte Autorisierung konnte nicht gelesen werden, daher wurde der Spieldienst nicht gebeten, sie zu beenden; sie wurde hier gelöscht.</translation>
    </message>
    <message>
        <source>The game service ended the authorization. </source>
        <translation>Der Spieldienst hat die Autorisierung beendet. </translation>
    </message>
    <message>
        <source>The game service could not be reached to end the authorization. </source>
        <translation>Der Spieldienst war nicht erreichbar, um die Autorisierung zu beenden. </translation>
    </message>
    <message>
        <source>The game service refused to end the authorization. </source>
        <translation>Der Spieldienst hat abgelehnt, die Autorisierung zu beenden. </translation>
    </message>
    <message>
        <source>The game service gave no usable answer to ending the authorization. </source>
        <translation>Der Spieldienst gab keine brauchbare Antwort auf das Beenden der Autorisierung. </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it. </source>
        <translation>Die gespeicherte Autorisierung konnte nicht gelesen werden, daher wurde der Spieldienst nicht gebeten, sie zu beenden. </translation>
    </message>
    <message>
        <source>Logged in. Your team plays in no division at the moment, so no division id was filled in.</source>
        <translation>Angemeldet. Dein Team spielt zurzeit in keiner Liga, daher wurde keine Liga-ID eingetragen.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance. Try again later.</source>
        <translation>Der Dienst des Spiels ist wegen Wartungsarbeiten nicht erreichbar. Versuche es später noch einmal.</translation>
    </message>
    <message>
        <source>The game service refused to check the authorization: %1.</source>
        <translation>Der Spieldienst hat die Prüfung der Autorisierung abgelehnt: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering. Try again later.</source>
        <translation>Der Dienst des Spiels antwortet nicht. Versuche es später noch einmal.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message numerus="yes">
        <source>%1 out of %n player(s) were filtered.</source>
        <translation>
            <numerusform>Gefiltert: %1 von %n Spieler.</numerusform>
            <numerusform>Gefiltert: %1 von %n Spielern.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GridFile</name>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Saving %1 was cancelled</source>
        <translation>Das Speichern von %1 wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 was not written: a workbook sheet holds %2 rows, the grid has %3; save it as CSV</source>
        <translation>%1 wurde nicht geschrieben: Ein Tabellenblatt fasst %2 Zeilen, die Tabelle hat %3; speichere sie als CSV</translation>
    </message>
    <message>
        <source>the workbook could not be started</source>
        <translation>die Arbeitsmappe konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>noch etwa %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>noch etwa %1 h</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>noch etwa %1 h %2 min</translation>
    </message>
    <message>
        <source>The service asked to wait %1; trying again at %2</source>
        <translation>Der Dienst bat, %1 zu warten; neuer Versuch um %2</translation>
    </message>
    <message>
        <source>Not answering: attempt %1 of %2 in %3</source>
        <translation>Keine Antwort: Versuch %1 von %2 in %3</translation>
    </message>
    <message>
        <source>Team %1 of %2</source>
        <translation>Team %1 von %2</translation>
    </message>
    <message>
        <source>Division %1 of %2</source>
        <translation>Liga %1 von %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 answer(s) waiting to be tried again</source>
        <translation>
            <numerusform>%1 Antwort wartet auf einen neuen Versuch</numerusform>
            <numerusform>%1 Antworten warten auf einen neuen Versuch</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>das Spiel akzeptiert die Anmeldung nicht</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>das Spiel akzeptiert die Autorisierung nicht</translation>
    </message>
    <message>
        <source>the game asks for a supporter&apos;s account</source>
        <translation>das Spiel verlangt ein Supporter-Konto</translation>
    </message>
    <message>
        <source>the game does not let this user see these data</source>
        <translation>das Spiel zeigt diesem Benutzer diese Daten nicht</translation>
    </message>
    <message>
        <source>this version of Brantolo asks for a file the service no longer offers</source>
        <translation>diese Brantolo-Version fragt eine Datei an, die der Dienst nicht mehr anbietet</translation>
    </message>
    <message>
        <source>the game knows no such team</source>
        <translation>das Spiel kennt kein solches Team</translation>
    </message>
    <message>
        <source>the game knows no such league</source>
        <translation>das Spiel kennt kein solches Land</translation>
    </message>
    <message>
        <source>the game knows no such division</source>
        <translation>das Spiel kennt keine solche Liga</translation>
    </message>
    <message>
        <source>the game&apos;s service is down for maintenance</source>
        <translation>der Dienst des Spiels ist wegen Wartungsarbeiten nicht erreichbar</translation>
    </message>
    <message>
        <source>the game&apos;s service failed on its side</source>
        <translation>beim Dienst des Spiels ist ein Fehler aufgetreten</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation>
            <numerusform>%n Liga nicht importiert</numerusform>
            <numerusform>%n Ligen nicht importiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation>
            <numerusform>%n Team nicht importiert</numerusform>
            <numerusform>%n Teams nicht importiert</numerusform>
        </translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo&apos;s authorization</source>
        <translation>Das Spiel akzeptiert die Autorisierung von Brantolo nicht mehr</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>Das Spiel akzeptiert die Anmeldung nicht mehr</translation>
    </message>
    <message>
        <source>Log out, then press Login to authorize Brantolo anew.</source>
        <translation>Melde dich ab und drücke dann Anmelden, um Brantolo neu zu autorisieren.</translation>
    </message>
    <message>
        <source>Log out and log in again.</source>
        <translation>Melde dich ab und wieder an.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance</source>
        <translation>Der Dienst des Spiels ist wegen Wartungsarbeiten nicht erreichbar</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Versuche es später noch einmal.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering</source>
        <translation>Der Dienst des Spiels antwortet nicht</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering (it asks to wait %1)</source>
        <translation>Der Dienst des Spiels antwortet nicht (er bittet, %1 zu warten)</translation>
    </message>
    <message>
        <source>%1: the import stopped. %2</source>
        <translation>%1: Der Import wurde abgebrochen. %2</translation>
    </message>
    <message>
        <source>%1: the import stopped, %2. %3</source>
        <translation>%1: Der Import wurde abgebrochen, %2. %3</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;), error %2</source>
        <translation>das Spiel hat die Anfrage abgelehnt („%1“), Fehler %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>das Spiel hat die Anfrage abgelehnt, Fehler %1</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;)</source>
        <translation>das Spiel hat die Anfrage abgelehnt („%1“)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>das Spiel hat die Anfrage abgelehnt</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation>
            <numerusform>%n Team hinzugefügt</numerusform>
            <numerusform>%n Teams hinzugefügt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation>
            <numerusform>%n Team war bereits aufgeführt</numerusform>
            <numerusform>%n Teams waren bereits aufgeführt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation>
            <numerusform>%n Team konnte nicht importiert werden</numerusform>
            <numerusform>%n Teams konnten nicht importiert werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation>
            <numerusform>%n Liga konnte nicht heruntergeladen werden</numerusform>
            <numerusform>%n Ligen konnten nicht heruntergeladen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation>
            <numerusform>%n Liga gibt es nicht</numerusform>
            <numerusform>%n Ligen gibt es nicht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation>
            <numerusform>%n Team gibt es nicht</numerusform>
            <numerusform>%n Teams gibt es nicht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation>
            <numerusform>%n Liga</numerusform>
            <numerusform>%n Ligen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation>
            <numerusform>%n Team</numerusform>
            <numerusform>%n Teams</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 refused: %3</source>
        <translation>%1 und %2 abgelehnt: %3</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>%1 abgelehnt: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation>
            <numerusform>%n Anfrage nicht wiederholt: Der Dienst bat, länger als eine Minute zu warten</numerusform>
            <numerusform>%n Anfragen nicht wiederholt: Der Dienst bat, länger als eine Minute zu warten</numerusform>
        </translation>
    </message>
    <message>
        <source>the team is not owned by the connected user</source>
        <translation>das Team gehört nicht dem angemeldeten Benutzer</translation>
    </message>
</context>
<context>
    <name>ImportTally</name>
    <message numerus="yes">
        <source>Stopped: %1 of %2 team(s) imported; %3 left.</source>
        <translation>
            <numerusform>Angehalten: %1 von %2 Team importiert; %3 übrig.</numerusform>
            <numerusform>Angehalten: %1 von %2 Teams importiert; %3 übrig.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %1 of %2 division(s) imported; %3 left.</source>
        <translation>
            <numerusform>Angehalten: %1 von %2 Liga importiert; %3 übrig.</numerusform>
            <numerusform>Angehalten: %1 von %2 Ligen importiert; %3 übrig.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeagueLevels</name>
    <message>
        <source>%1 has only level 1</source>
        <translation>%1 hat nur Spielklasse 1</translation>
    </message>
    <message>
        <source>%1 has levels 1 to %2</source>
        <translation>%1 hat die Spielklassen 1 bis %2</translation>
    </message>
    <message>
        <source>The level could not be read: %1; type one level, or two joined by &quot;-&quot;.</source>
        <translation>Die Spielklasse konnte nicht gelesen werden: %1; gib eine Spielklasse ein oder zwei mit „-“ verbundene.</translation>
    </message>
    <message>
        <source>The levels %1-%2 run backwards: %3; type the smaller number first.</source>
        <translation>Die Spielklassen %1-%2 laufen rückwärts: %3; gib die kleinere Zahl zuerst ein.</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Spielklasse %1</translation>
    </message>
    <message>
        <source>Levels %1-%2</source>
        <translation>Spielklassen %1-%2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 kann nicht importiert werden: %2.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source> (error %1)</source>
        <translation> (Fehler %1)</translation>
    </message>
</context>
<context>
    <name>LeagueWorld</name>
    <message>
        <source>This game service does not list its countries and levels.</source>
        <translation>Dieser Spieldienst führt keine Liste seiner Länder und Spielklassen.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be downloaded.</source>
        <translation>Die Länderliste des Spiels konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>The game refused its list of countries: %1.</source>
        <translation>Das Spiel hat seine Länderliste verweigert: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be read.</source>
        <translation>Die Länderliste des Spiels konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be downloaded.</source>
        <translation>Die Spielklassen von %1 konnten nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>The game refused the levels of %1: %2.</source>
        <translation>Das Spiel hat die Spielklassen von %1 verweigert: %2.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be read.</source>
        <translation>Die Spielklassen von %1 konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The game lists %1 levels of %2, though its list of countries counts %3; the %1 listed are used.</source>
        <translation>Das Spiel führt %1 Spielklassen von %2, obwohl seine Länderliste %3 zählt; die %1 aufgeführten werden verwendet.</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Login refused by the service.</source>
        <translation>Der Dienst hat die Anmeldung abgelehnt.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the login.</source>
        <translation>Der Spieldienst gab keine brauchbare Antwort auf die Anmeldung.</translation>
    </message>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Der Spieldienst war nicht erreichbar.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Angemeldet, aber die Daten deines Teams konnten nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Setting %1 is missing in %2: the application&apos;s key and secret are needed.</source>
        <translation>Die Einstellung %1 fehlt in %2: Schlüssel und Secret der Anwendung werden benötigt.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 is not an http(s) address.</source>
        <translation>Die Einstellung %1 in %2 ist keine http(s)-Adresse.</translation>
    </message>
    <message>
        <source>No settings file found at %1.</source>
        <translation>Keine Einstellungsdatei gefunden unter %1.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 must be a whole number from %3 to %4; %5 is used.</source>
        <translation>Die Einstellung %1 in %2 muss eine ganze Zahl von %3 bis %4 sein; %5 wird verwendet.</translation>
    </message>
    <message>
        <source>Settings file %1 not found.</source>
        <translation>Einstellungsdatei %1 nicht gefunden.</translation>
    </message>
    <message>
        <source>Settings file %1 could not be read.</source>
        <translation>Einstellungsdatei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Setting protocol in %1 is neither password nor oauth.</source>
        <translation>Die Einstellung protocol in %1 ist weder password noch oauth.</translation>
    </message>
    <message>
        <source>Setting %1 is missing in %2.</source>
        <translation>Die Einstellung %1 fehlt in %2.</translation>
    </message>
    <message>
        <source>Setting base_address in %1 is not an http(s)://host[:port] address.</source>
        <translation>Die Einstellung base_address in %1 ist keine Adresse der Form http(s)://host[:port].</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
</context>
<context>
    <name>TeamList</name>
    <message>
        <source>The team list %1 could not be read.</source>
        <translation>Die Teamliste %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No team list found at %1.</source>
        <translation>Keine Teamliste gefunden unter %1.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
</context>
<context>
    <name>TokenStore</name>
    <message>
        <source>Forget the authorization and log in again.</source>
        <translation>Vergiss die Autorisierung und melde dich erneut an.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring is locked or refused access, so %1. Unlock the keyring and try again.</source>
        <translation>Der Schlüsselbund des Desktops ist gesperrt oder verweigert den Zugriff: %1. Entsperre den Schlüsselbund und versuche es erneut.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring did not answer, so %1. Check that its secret service works and try again.</source>
        <translation>Der Schlüsselbund des Desktops hat nicht geantwortet: %1. Prüfe, ob sein Secret Service funktioniert, und versuche es erneut.</translation>
    </message>
    <message>
        <source>The stored authorization is a link, not a regular file, so it was not used. </source>
        <translation>Die gespeicherte Autorisierung ist ein Link, keine reguläre Datei, und wurde daher nicht verwendet. </translation>
    </message>
    <message>
        <source>The stored authorization file could not be opened (%1), so it was not used. </source>
        <translation>Die gespeicherte Autorisierungsdatei konnte nicht geöffnet werden (%1) und wurde daher nicht verwendet. </translation>
    </message>
    <message>
        <source>The stored authorization is not a regular file, so it was not used. </source>
        <translation>Die gespeicherte Autorisierung ist keine reguläre Datei und wurde daher nicht verwendet. </translation>
    </message>
    <message>
        <source>The stored authorization file belongs to another user, so it was not used. </source>
        <translation>Die gespeicherte Autorisierungsdatei gehört einem anderen Benutzer und wurde daher nicht verwendet. </translation>
    </message>
    <message>
        <source>The stored authorization file can be read by other users, so it was not used. </source>
        <translation>Die gespeicherte Autorisierungsdatei ist für andere Benutzer lesbar und wurde daher nicht verwendet. </translation>
    </message>
    <message>
        <source>the stored authorization could not be read</source>
        <translation>die gespeicherte Autorisierung konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the authorization could not be stored; the next login authorizes anew</source>
        <translation>die Autorisierung konnte nicht gespeichert werden; die nächste Anmeldung autorisiert neu</translation>
    </message>
    <message>
        <source>The authorization could not be stored; the next login authorizes anew.</source>
        <translation>Die Autorisierung konnte nicht gespeichert werden; die nächste Anmeldung autorisiert neu.</translation>
    </message>
    <message>
        <source>the authorization kept there was not deleted</source>
        <translation>die dort gespeicherte Autorisierung wurde nicht gelöscht</translation>
    </message>
    <message>
        <source>The stored authorization file could not be deleted (%1): delete %2 yourself.</source>
        <translation>Die gespeicherte Autorisierungsdatei konnte nicht gelöscht werden (%1): Lösche %2 selbst.</translation>
    </message>
</context>
<context>
    <name>WindowState</name>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 ist kein Text</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered</source>
        <translation>%1 „%2“ wird nicht angeboten</translation>
    </message>
    <message>
        <source>the shown columns and their widths do not pair up</source>
        <translation>die gezeigten Spalten und ihre Breiten passen nicht zusammen</translation>
    </message>
    <message>
        <source>column %1 does not exist</source>
        <translation>Spalte %1 gibt es nicht</translation>
    </message>
    <message>
        <source>the shown columns are not in column order</source>
        <translation>die gezeigten Spalten stehen nicht in Spaltenreihenfolge</translation>
    </message>
    <message>
        <source>column %1 has the width %2</source>
        <translation>Spalte %1 hat die Breite %2</translation>
    </message>
    <message>
        <source>The layout kept in %1 was not used (%2); the window starts as it always does.</source>
        <translation>Das in %1 gespeicherte Layout wurde nicht verwendet (%2); das Fenster startet wie immer.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>es kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it is not of format version %1</source>
        <translation>es hat nicht die Formatversion %1</translation>
    </message>
    <message>
        <source>the sort order is unknown</source>
        <translation>die Sortierfolge ist unbekannt</translation>
    </message>
    <message>
        <source>sorted is neither true nor false</source>
        <translation>sorted ist weder true noch false</translation>
    </message>
    <message>
        <source>a second column is chosen outside Group mode</source>
        <translation>eine zweite Spalte ist außerhalb des Gruppieren-Modus gewählt</translation>
    </message>
    <message>
        <source>country %1 is not a league id</source>
        <translation>country %1 ist keine Länder-ID</translation>
    </message>
    <message>
        <source>the window&apos;s place is off any screen</source>
        <translation>die Position des Fensters liegt auf keinem Bildschirm</translation>
    </message>
    <message>
        <source>The layout could not be kept in %1: %2</source>
        <translation>Das Layout konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>sein Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>es konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>es ist leer</translation>
    </message>
</context>
<context>
    <name>brantolo::app::AuthorizationDialog</name>
    <message>
        <source>Authorize Brantolo</source>
        <translation>Brantolo autorisieren</translation>
    </message>
    <message>
        <source>Asking the game service for an authorization page...</source>
        <translation>Die Autorisierungsseite wird beim Spieldienst angefordert...</translation>
    </message>
    <message>
        <source>Authorization page address</source>
        <translation>Adresse der Autorisierungsseite</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>C&amp;ode:</source>
        <translation>C&amp;ode:</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Checking the code with the game service...</source>
        <translation>Der Code wird beim Spieldienst geprüft...</translation>
    </message>
    <message>
        <source>Brantolo has opened the game&apos;s authorization page in your browser. Log in there if asked, allow Brantolo to read your data, and type the code the page shows below.

If no browser opened, open this address yourself:</source>
        <translation>Brantolo hat die Autorisierungsseite des Spiels in deinem Browser geöffnet. Melde dich dort an, falls verlangt, erlaube Brantolo, deine Daten zu lesen, und gib unten den Code ein, den die Seite zeigt.

Falls sich kein Browser geöffnet hat, öffne diese Adresse selbst:</translation>
    </message>
</context>
<context>
    <name>brantolo::app::frmMain</name>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Add division</source>
        <translation>Liga laden</translation>
    </message>
    <message>
        <source>Add level</source>
        <translation>Klasse laden</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Teams (%1)</source>
        <translation>Teams (%1)</translation>
    </message>
    <message>
        <source>Players (%1)</source>
        <translation>Spieler (%1)</translation>
    </message>
    <message>
        <source>Login/logout</source>
        <translation>Anmelden/Abmelden</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Read-only password:</source>
        <translation>Nur-Lese-Passwort:</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Anmelden</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>A&amp;bmelden</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Feld:</translation>
    </message>
    <message>
        <source>Exp:</source>
        <translation>Op.:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>&amp;Filter/Group</source>
        <translation>&amp;Filter/Gruppe</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Liga</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>&amp;Add division</source>
        <translation>&amp;Liga laden</translation>
    </message>
    <message>
        <source>&amp;Add teamlist</source>
        <translation>&amp;Teamliste laden</translation>
    </message>
    <message>
        <source>&amp;Hide Group</source>
        <translation>&amp;Gruppe aus</translation>
    </message>
    <message>
        <source>&amp;Delete all</source>
        <translation>Alles &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipboard</source>
        <translation>&amp;&gt;&gt; Ablage</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipgroup</source>
        <translation>&amp;&gt;&gt; Gruppe</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Read-only password</source>
        <translation>Nur-Lese-Passwort</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Statistikmodus</translation>
    </message>
    <message>
        <source>Cols</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Second column</source>
        <translation>Zweite Spalte</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Type to add</source>
        <translation>Art des Imports</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel-Arbeitsmappe (*.xlsx)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>A grid can be saved once the import has ended.</source>
        <translation>Eine Tabelle lässt sich speichern, sobald der Import beendet ist.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchtest du die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>%1 wird gespeichert</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) saved in %1.</source>
        <translation>
            <numerusform>%n Zeile in %1 gespeichert.</numerusform>
            <numerusform>%n Zeilen in %1 gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. An earlier file of that name is unchanged.</source>
        <translation>%1. Eine frühere Datei dieses Namens bleibt unverändert.</translation>
    </message>
    <message>
        <source>The division id could not be read: type one id, or two ids joined by &quot;-&quot;.</source>
        <translation>Die Liga-ID konnte nicht gelesen werden: Gib eine ID ein oder zwei mit „-“ verbundene.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Spielklasse</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Choose the country whose levels to import.</source>
        <translation>Wähle das Land, dessen Spielklassen importiert werden sollen.</translation>
    </message>
    <message>
        <source>&amp;Forget authorization</source>
        <translation>Autorisierung &amp;vergessen</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>The data in the grid has been
copied to the clipboard.</source>
        <translation>Die Daten der Tabelle wurden
in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>The last scan is back: %1 of %2</source>
        <translation>Der letzte Scan ist zurück: %1 von %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 player(s)</source>
        <translation>
            <numerusform>%1 Spieler</numerusform>
            <numerusform>%1 Spieler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s)</source>
        <translation>
            <numerusform>%1 Team</numerusform>
            <numerusform>%1 Teams</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s) left</source>
        <translation>
            <numerusform>%1 Team übrig</numerusform>
            <numerusform>%1 Teams übrig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 division(s) left</source>
        <translation>
            <numerusform>%1 Liga übrig</numerusform>
            <numerusform>%1 Ligen übrig</numerusform>
        </translation>
    </message>
    <message>
        <source>C&amp;ountry:</source>
        <translation>&amp;Land:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Klasse:</translation>
    </message>
</context>
<context>
    <name>brantolo::store</name>
    <message>
        <source>The kept scan could not be opened (%1)</source>
        <translation>Der gespeicherte Scan konnte nicht geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>The kept scan was damaged</source>
        <translation>Der gespeicherte Scan war beschädigt</translation>
    </message>
    <message>
        <source>The kept scan was written by another version of Brantolo</source>
        <translation>Der gespeicherte Scan wurde von einer anderen Brantolo-Version geschrieben</translation>
    </message>
    <message>
        <source>The file of the kept scan is not Brantolo&apos;s</source>
        <translation>Die Datei des gespeicherten Scans gehört nicht zu Brantolo</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanFile</name>
    <message>
        <source>The scan is not kept: its folder cannot be made.</source>
        <translation>Der Scan wird nicht gespeichert: sein Ordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The scan is not kept: its folder cannot be written.</source>
        <translation>Der Scan wird nicht gespeichert: in seinen Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Another Brantolo is running and keeps the scan; this one does not keep it.</source>
        <translation>Ein anderes Brantolo läuft und speichert den Scan; dieses speichert ihn nicht.</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>The scan is not kept: its file cannot be written.</source>
        <translation>Der Scan wird nicht gespeichert: seine Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>die Festplatte ist voll</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>die Datei ist beschädigt</translation>
    </message>
    <message>
        <source>the disk refused a write</source>
        <translation>die Festplatte hat einen Schreibvorgang verweigert</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1, and it cannot be set aside; the scan is not kept.</source>
        <translation>%1, und sie kann nicht beiseitegelegt werden; der Scan wird nicht gespeichert.</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2, and a new one cannot be made: %3</source>
        <translation>%1; sie wurde als %2 beiseitegelegt, und eine neue kann nicht angelegt werden: %3</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2 and a new one begun.</source>
        <translation>%1; sie wurde als %2 beiseitegelegt und eine neue begonnen.</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanKeeper</name>
    <message>
        <source>The scan can no longer be kept (%1); it goes on here, and Save as… still works.</source>
        <translation>Der Scan kann nicht mehr gespeichert werden (%1); er geht hier weiter, und „Speichern unter…“ funktioniert weiterhin.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Lädt ganze Ligen des Fußballmanager-Spiels in eine Spielertabelle.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Startet, zeigt das Fenster und beendet sich sofort (prüft, ob eine Installation läuft).</translation>
    </message>
</context>
</TS>
