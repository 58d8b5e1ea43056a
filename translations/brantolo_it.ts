<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>il gioco non accetta l'accesso</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>il gioco non accetta l'autorizzazione</translation>
    </message>
    <message>
        <source>the game asks for a supporter's account</source>
        <translation>il gioco richiede un account Supporter</translation>
    </message>
    <message>
        <source>the game does not let this user see these data</source>
        <translation>il gioco non permette a questo utente di vedere questi dati</translation>
    </message>
    <message>
        <source>this version of Brantolo asks for a file the service no longer offers</source>
        <translation>questa versione di Brantolo richiede un file che il servizio non offre più</translation>
    </message>
    <message>
        <source>the game knows no such team</source>
        <translation>il gioco non conosce questa squadra</translation>
    </message>
    <message>
        <source>the game knows no such league</source>
        <translation>il gioco non conosce questa nazione</translation>
    </message>
    <message>
        <source>the game knows no such division</source>
        <translation>il gioco non conosce questa serie</translation>
    </message>
    <message>
        <source>the game does not accept a value this version of Brantolo sends</source>
        <translation>il gioco non accetta un valore inviato da questa versione di Brantolo</translation>
    </message>
    <message>
        <source>the game's service is down for maintenance</source>
        <translation>il servizio del gioco è in manutenzione</translation>
    </message>
    <message>
        <source>the game's service failed on its side</source>
        <translation>il servizio del gioco ha avuto un errore interno</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n ora</numerusform><numerusform>%n ore</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n minuto</numerusform><numerusform>%n minuti</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation><numerusform>%n secondo</numerusform><numerusform>%n secondi</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation><numerusform>%n serie non importata</numerusform><numerusform>%n serie non importate</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation><numerusform>%n squadra non importata</numerusform><numerusform>%n squadre non importate</numerusform></translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo's authorization</source>
        <translation>Il gioco non accetta più l'autorizzazione di Brantolo</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>Il gioco non accetta più l'accesso</translation>
    </message>
    <message>
        <source>Log out, then press Login to authorize Brantolo anew.</source>
        <translation>Esci, poi premi Accedi per autorizzare di nuovo Brantolo.</translation>
    </message>
    <message>
        <source>Log out and log in again.</source>
        <translation>Esci e accedi di nuovo.</translation>
    </message>
    <message>
        <source>The game's service is down for maintenance</source>
        <translation>Il servizio del gioco è in manutenzione</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Riprova più tardi.</translation>
    </message>
    <message>
        <source>The game's service is not answering</source>
        <translation>Il servizio del gioco non risponde</translation>
    </message>
    <message>
        <source>The game's service is not answering (it asks to wait %1)</source>
        <translation>Il servizio del gioco non risponde (chiede di attendere %1)</translation>
    </message>
    <message>
        <source>%1: the import stopped. %2</source>
        <translation>%1: importazione interrotta. %2</translation>
    </message>
    <message>
        <source>%1: the import stopped, %2. %3</source>
        <translation>%1: importazione interrotta, %2. %3</translation>
    </message>
    <message>
        <source>the game refused the request ("%1"), error %2</source>
        <translation>il gioco ha rifiutato la richiesta («%1»), errore %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>il gioco ha rifiutato la richiesta, errore %1</translation>
    </message>
    <message>
        <source>the game refused the request ("%1")</source>
        <translation>il gioco ha rifiutato la richiesta («%1»)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>il gioco ha rifiutato la richiesta</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation><numerusform>Aggiunta %n squadra</numerusform><numerusform>Aggiunte %n squadre</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation><numerusform>%n squadra era già in elenco</numerusform><numerusform>%n squadre erano già in elenco</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation><numerusform>%n squadra non è stata importata</numerusform><numerusform>%n squadre non sono state importate</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation><numerusform>%n serie non è stata scaricata</numerusform><numerusform>%n serie non sono state scaricate</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation><numerusform>%n serie non esiste</numerusform><numerusform>%n serie non esistono</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation><numerusform>%n squadra non esiste</numerusform><numerusform>%n squadre non esistono</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation><numerusform>%n serie</numerusform><numerusform>%n serie</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation><numerusform>%n squadra</numerusform><numerusform>%n squadre</numerusform></translation>
    </message>
    <message>
        <source>%1 and %2 refused: %3</source>
        <translation>Rifiuto per %1 e %2: %3</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>Rifiuto per %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation><numerusform>%n richiesta non ripetuta: il servizio ha chiesto di attendere più di un minuto</numerusform><numerusform>%n richieste non ripetute: il servizio ha chiesto di attendere più di un minuto</numerusform></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Scarica intere serie del gioco manageriale di calcio in un'unica tabella dei giocatori.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Si avvia, mostra la finestra ed esce subito (verifica che un'installazione funzioni).</translation>
    </message>
</context>
</TS>
