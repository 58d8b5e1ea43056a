<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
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
        <source>the game asks for a supporter's account</source>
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
        <source>the game does not accept a value this version of Brantolo sends</source>
        <translation>das Spiel akzeptiert einen Wert nicht, den diese Brantolo-Version sendet</translation>
    </message>
    <message>
        <source>the game's service is down for maintenance</source>
        <translation>der Dienst des Spiels ist wegen Wartungsarbeiten nicht erreichbar</translation>
    </message>
    <message>
        <source>the game's service failed on its side</source>
        <translation>beim Dienst des Spiels ist ein Fehler aufgetreten</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n Stunde</numerusform><numerusform>%n Stunden</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n Minute</numerusform><numerusform>%n Minuten</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation><numerusform>%n Sekunde</numerusform><numerusform>%n Sekunden</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation><numerusform>%n Liga nicht importiert</numerusform><numerusform>%n Ligen nicht importiert</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation><numerusform>%n Team nicht importiert</numerusform><numerusform>%n Teams nicht importiert</numerusform></translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo's authorization</source>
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
        <source>The game's service is down for maintenance</source>
        <translation>Der Dienst des Spiels ist wegen Wartungsarbeiten nicht erreichbar</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Versuche es später noch einmal.</translation>
    </message>
    <message>
        <source>The game's service is not answering</source>
        <translation>Der Dienst des Spiels antwortet nicht</translation>
    </message>
    <message>
        <source>The game's service is not answering (it asks to wait %1)</source>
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
        <source>the game refused the request ("%1"), error %2</source>
        <translation>das Spiel hat die Anfrage abgelehnt („%1“), Fehler %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>das Spiel hat die Anfrage abgelehnt, Fehler %1</translation>
    </message>
    <message>
        <source>the game refused the request ("%1")</source>
        <translation>das Spiel hat die Anfrage abgelehnt („%1“)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>das Spiel hat die Anfrage abgelehnt</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation><numerusform>%n Team hinzugefügt</numerusform><numerusform>%n Teams hinzugefügt</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation><numerusform>%n Team war bereits aufgeführt</numerusform><numerusform>%n Teams waren bereits aufgeführt</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation><numerusform>%n Team konnte nicht importiert werden</numerusform><numerusform>%n Teams konnten nicht importiert werden</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation><numerusform>%n Liga konnte nicht heruntergeladen werden</numerusform><numerusform>%n Ligen konnten nicht heruntergeladen werden</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation><numerusform>%n Liga gibt es nicht</numerusform><numerusform>%n Ligen gibt es nicht</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation><numerusform>%n Team gibt es nicht</numerusform><numerusform>%n Teams gibt es nicht</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation><numerusform>%n Liga</numerusform><numerusform>%n Ligen</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation><numerusform>%n Team</numerusform><numerusform>%n Teams</numerusform></translation>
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
        <translation><numerusform>%n Anfrage nicht wiederholt: Der Dienst bat, länger als eine Minute zu warten</numerusform><numerusform>%n Anfragen nicht wiederholt: Der Dienst bat, länger als eine Minute zu warten</numerusform></translation>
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
