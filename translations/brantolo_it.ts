<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>Authorization</name>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Impossibile raggiungere il servizio del gioco.</translation>
    </message>
    <message>
        <source>The authorization was cancelled.</source>
        <translation>L&apos;autorizzazione è stata annullata.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the authorization.</source>
        <translation>Il servizio del gioco non ha dato una risposta utilizzabile all&apos;autorizzazione.</translation>
    </message>
    <message>
        <source>The game service refused the application&apos;s authorization request: check the consumer key and secret, and the computer&apos;s clock.</source>
        <translation>Il servizio del gioco ha rifiutato la richiesta di autorizzazione dell&apos;applicazione: controlla consumer key e secret, e l&apos;orologio del computer.</translation>
    </message>
    <message>
        <source>The game service refused the code.</source>
        <translation>Il servizio del gioco ha rifiutato il codice.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Accesso eseguito, ma non è stato possibile leggere i dati della tua squadra.</translation>
    </message>
    <message>
        <source>withdraw Brantolo&apos;s access on the game&apos;s site to end it there.</source>
        <translation>revoca l&apos;accesso di Brantolo sul sito del gioco per terminarla lì.</translation>
    </message>
    <message>
        <source>No authorization was stored; there was nothing to forget.</source>
        <translation>Nessuna autorizzazione era salvata; non c&apos;era nulla da dimenticare.</translation>
    </message>
    <message>
        <source>The authorization was forgotten.</source>
        <translation>L&apos;autorizzazione è stata dimenticata.</translation>
    </message>
    <message>
        <source>The authorization was deleted here; the game service could not be reached to end it there.</source>
        <translation>L&apos;autorizzazione è stata eliminata qui; non è stato possibile raggiungere il servizio del gioco per terminarla lì.</translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service refused to end it: </source>
        <translation>L&apos;autorizzazione è stata eliminata qui, ma il servizio del gioco si è rifiutato di terminarla: </translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service gave no usable answer to ending it: </source>
        <translation>L&apos;autorizzazione è stata eliminata qui, ma il servizio del gioco non ha dato una risposta utilizzabile alla sua chiusura: </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it; it was deleted here.</source>
        <translation>Non è stato possibile leggere l&apos;autorizzazione salvata, quindi il servizio del gioco non è stato avvisato di terminarla; è stata eliminata qui.</translation>
    </message>
    <message>
        <source>The game service ended the authorization. </source>
        <translation>Il servizio del gioco ha terminato l&apos;autorizzazione. </translation>
    </message>
    <message>
        <source>The game service could not be reached to end the authorization. </source>
        <translation>Non è stato possibile raggiungere il servizio del gioco per terminare l&apos;autorizzazione. </translation>
    </message>
    <message>
        <source>The game service refused to end the authorization. </source>
        <translation>Il servizio del gioco si è rifiutato di terminare l&apos;autorizzazione. </translation>
    </message>
    <message>
        <source>The game service gave no usable answer to ending the authorization. </source>
        <translation>Il servizio del gioco non ha dato una risposta utilizzabile alla chiusura dell&apos;autorizzazione. </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it. </source>
        <translation>Non è stato possibile leggere l&apos;autorizzazione salvata, quindi il servizio del gioco non è stato avvisato di terminarla. </translation>
    </message>
    <message>
        <source>Logged in. Your team plays in no division at the moment, so no division id was filled in.</source>
        <translation>Accesso eseguito. La tua squadra al momento non gioca in nessuna serie, quindi non è stato inserito alcun ID di serie.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance. Try again later.</source>
        <translation>Il servizio del gioco è in manutenzione. Riprova più tardi.</translation>
    </message>
    <message>
        <source>The game service refused to check the authorization: %1.</source>
        <translation>Il servizio del gioco ha rifiutato di verificare l&apos;autorizzazione: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering. Try again later.</source>
        <translation>Il servizio del gioco non risponde. Riprova più tardi.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message numerus="yes">
        <source>%1 out of %n player(s) were filtered.</source>
        <translation>
            <numerusform>Giocatori filtrati: %1 su %n.</numerusform>
            <numerusform>Giocatori filtrati: %1 su %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GridFile</name>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Saving %1 was cancelled</source>
        <translation>Il salvataggio di %1 è stato annullato</translation>
    </message>
    <message>
        <source>%1 was not written: a workbook sheet holds %2 rows, the grid has %3; save it as CSV</source>
        <translation>%1 non è stato scritto: un foglio di lavoro contiene %2 righe, la tabella ne ha %3; salvala come CSV</translation>
    </message>
    <message>
        <source>the workbook could not be started</source>
        <translation>impossibile creare la cartella di lavoro</translation>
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
        <translation>circa %1 s rimanenti</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>circa %1 min rimanenti</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>circa %1 h rimanenti</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>circa %1 h %2 min rimanenti</translation>
    </message>
    <message>
        <source>The service asked to wait %1; trying again at %2</source>
        <translation>Il servizio ha chiesto di attendere %1; nuovo tentativo alle %2</translation>
    </message>
    <message>
        <source>Not answering: attempt %1 of %2 in %3</source>
        <translation>Nessuna risposta: tentativo %1 di %2 tra %3</translation>
    </message>
    <message>
        <source>Team %1 of %2</source>
        <translation>Squadra %1 di %2</translation>
    </message>
    <message>
        <source>Division %1 of %2</source>
        <translation>Serie %1 di %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 answer(s) waiting to be tried again</source>
        <translation>
            <numerusform>%1 risposta in attesa di un nuovo tentativo</numerusform>
            <numerusform>%1 risposte in attesa di un nuovo tentativo</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>il gioco non accetta l&apos;accesso</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>il gioco non accetta l&apos;autorizzazione</translation>
    </message>
    <message>
        <source>the game asks for a supporter&apos;s account</source>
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
        <source>the game&apos;s service is down for maintenance</source>
        <translation>il servizio del gioco è in manutenzione</translation>
    </message>
    <message>
        <source>the game&apos;s service failed on its side</source>
        <translation>il servizio del gioco ha avuto un errore interno</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n ora</numerusform>
            <numerusform>%n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minuti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n secondo</numerusform>
            <numerusform>%n secondi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation>
            <numerusform>%n serie non importata</numerusform>
            <numerusform>%n serie non importate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation>
            <numerusform>%n squadra non importata</numerusform>
            <numerusform>%n squadre non importate</numerusform>
        </translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo&apos;s authorization</source>
        <translation>Il gioco non accetta più l&apos;autorizzazione di Brantolo</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>Il gioco non accetta più l&apos;accesso</translation>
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
        <source>The game&apos;s service is down for maintenance</source>
        <translation>Il servizio del gioco è in manutenzione</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Riprova più tardi.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering</source>
        <translation>Il servizio del gioco non risponde</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering (it asks to wait %1)</source>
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
        <source>the game refused the request (&quot;%1&quot;), error %2</source>
        <translation>il gioco ha rifiutato la richiesta («%1»), errore %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>il gioco ha rifiutato la richiesta, errore %1</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;)</source>
        <translation>il gioco ha rifiutato la richiesta («%1»)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>il gioco ha rifiutato la richiesta</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation>
            <numerusform>Aggiunta %n squadra</numerusform>
            <numerusform>Aggiunte %n squadre</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation>
            <numerusform>%n squadra era già in elenco</numerusform>
            <numerusform>%n squadre erano già in elenco</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation>
            <numerusform>%n squadra non è stata importata</numerusform>
            <numerusform>%n squadre non sono state importate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation>
            <numerusform>%n serie non è stata scaricata</numerusform>
            <numerusform>%n serie non sono state scaricate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation>
            <numerusform>%n serie non esiste</numerusform>
            <numerusform>%n serie non esistono</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation>
            <numerusform>%n squadra non esiste</numerusform>
            <numerusform>%n squadre non esistono</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation>
            <numerusform>%n serie</numerusform>
            <numerusform>%n serie</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation>
            <numerusform>%n squadra</numerusform>
            <numerusform>%n squadre</numerusform>
        </translation>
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
        <translation>
            <numerusform>%n richiesta non ripetuta: il servizio ha chiesto di attendere più di un minuto</numerusform>
            <numerusform>%n richieste non ripetute: il servizio ha chiesto di attendere più di un minuto</numerusform>
        </translation>
    </message>
    <message>
        <source>the team is not owned by the connected user</source>
        <translation>la squadra non appartiene all&apos;utente collegato</translation>
    </message>
</context>
<context>
    <name>ImportTally</name>
    <message numerus="yes">
        <source>Stopped: %1 of %2 team(s) imported; %3 left.</source>
        <translation>
            <numerusform>Interrotto: importate %1 su %2 squadra; ne restano %3.</numerusform>
            <numerusform>Interrotto: importate %1 su %2 squadre; ne restano %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %1 of %2 division(s) imported; %3 left.</source>
        <translation>
            <numerusform>Interrotto: importate %1 su %2 serie; ne restano %3.</numerusform>
            <numerusform>Interrotto: importate %1 su %2 serie; ne restano %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeagueLevels</name>
    <message>
        <source>%1 has only level 1</source>
        <translation>%1 ha solo il livello 1</translation>
    </message>
    <message>
        <source>%1 has levels 1 to %2</source>
        <translation>%1 ha i livelli da 1 a %2</translation>
    </message>
    <message>
        <source>The level could not be read: %1; type one level, or two joined by &quot;-&quot;.</source>
        <translation>Impossibile leggere il livello: %1; scrivi un livello, o due uniti da «-».</translation>
    </message>
    <message>
        <source>The levels %1-%2 run backwards: %3; type the smaller number first.</source>
        <translation>I livelli %1-%2 sono al contrario: %3; scrivi prima il numero più piccolo.</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Il livello %1</translation>
    </message>
    <message>
        <source>Levels %1-%2</source>
        <translation>I livelli %1-%2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 non si può importare: %2.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>errore %1</translation>
    </message>
    <message>
        <source> (error %1)</source>
        <translation> (errore %1)</translation>
    </message>
</context>
<context>
    <name>LeagueWorld</name>
    <message>
        <source>This game service does not list its countries and levels.</source>
        <translation>Questo servizio del gioco non elenca le sue nazioni e i suoi livelli.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be downloaded.</source>
        <translation>Impossibile scaricare l&apos;elenco delle nazioni del gioco.</translation>
    </message>
    <message>
        <source>The game refused its list of countries: %1.</source>
        <translation>Il gioco ha rifiutato il suo elenco delle nazioni: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be read.</source>
        <translation>Impossibile leggere l&apos;elenco delle nazioni del gioco.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be downloaded.</source>
        <translation>Impossibile scaricare i livelli di %1.</translation>
    </message>
    <message>
        <source>The game refused the levels of %1: %2.</source>
        <translation>Il gioco ha rifiutato i livelli di %1: %2.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be read.</source>
        <translation>Impossibile leggere i livelli di %1.</translation>
    </message>
    <message>
        <source>The game lists %1 levels of %2, though its list of countries counts %3; the %1 listed are used.</source>
        <translation>Il gioco elenca %1 livelli di %2, anche se il suo elenco delle nazioni ne conta %3; si usano i %1 elencati.</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Login refused by the service.</source>
        <translation>Accesso rifiutato dal servizio.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the login.</source>
        <translation>Il servizio del gioco non ha dato una risposta utilizzabile all&apos;accesso.</translation>
    </message>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Impossibile raggiungere il servizio del gioco.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Accesso eseguito, ma non è stato possibile leggere i dati della tua squadra.</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Setting %1 is missing in %2: the application&apos;s key and secret are needed.</source>
        <translation>Manca l&apos;impostazione %1 in %2: servono la chiave e il segreto dell&apos;applicazione.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 is not an http(s) address.</source>
        <translation>L&apos;impostazione %1 in %2 non è un indirizzo http(s).</translation>
    </message>
    <message>
        <source>No settings file found at %1.</source>
        <translation>Nessun file di impostazioni trovato in %1.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 must be a whole number from %3 to %4; %5 is used.</source>
        <translation>L&apos;impostazione %1 in %2 deve essere un numero intero da %3 a %4; si usa %5.</translation>
    </message>
    <message>
        <source>Settings file %1 not found.</source>
        <translation>File di impostazioni %1 non trovato.</translation>
    </message>
    <message>
        <source>Settings file %1 could not be read.</source>
        <translation>Impossibile leggere il file di impostazioni %1.</translation>
    </message>
    <message>
        <source>Setting protocol in %1 is neither password nor oauth.</source>
        <translation>L&apos;impostazione protocol in %1 non è né password né oauth.</translation>
    </message>
    <message>
        <source>Setting %1 is missing in %2.</source>
        <translation>Manca l&apos;impostazione %1 in %2.</translation>
    </message>
    <message>
        <source>Setting base_address in %1 is not an http(s)://host[:port] address.</source>
        <translation>L&apos;impostazione base_address in %1 non è un indirizzo della forma http(s)://host[:port].</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
</context>
<context>
    <name>TeamList</name>
    <message>
        <source>The team list %1 could not be read.</source>
        <translation>Impossibile leggere l&apos;elenco delle squadre %1.</translation>
    </message>
    <message>
        <source>No team list found at %1.</source>
        <translation>Nessun elenco delle squadre trovato in %1.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
</context>
<context>
    <name>TokenStore</name>
    <message>
        <source>Forget the authorization and log in again.</source>
        <translation>Dimentica l&apos;autorizzazione e accedi di nuovo.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring is locked or refused access, so %1. Unlock the keyring and try again.</source>
        <translation>Il portachiavi del desktop è bloccato o ha negato l&apos;accesso: %1. Sblocca il portachiavi e riprova.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring did not answer, so %1. Check that its secret service works and try again.</source>
        <translation>Il portachiavi del desktop non ha risposto: %1. Controlla che il suo secret service funzioni e riprova.</translation>
    </message>
    <message>
        <source>The stored authorization is a link, not a regular file, so it was not used. </source>
        <translation>L&apos;autorizzazione salvata è un collegamento, non un file normale, quindi non è stata usata. </translation>
    </message>
    <message>
        <source>The stored authorization file could not be opened (%1), so it was not used. </source>
        <translation>Impossibile aprire il file dell&apos;autorizzazione salvata (%1), quindi non è stato usato. </translation>
    </message>
    <message>
        <source>The stored authorization is not a regular file, so it was not used. </source>
        <translation>L&apos;autorizzazione salvata non è un file normale, quindi non è stata usata. </translation>
    </message>
    <message>
        <source>The stored authorization file belongs to another user, so it was not used. </source>
        <translation>Il file dell&apos;autorizzazione salvata appartiene a un altro utente, quindi non è stato usato. </translation>
    </message>
    <message>
        <source>The stored authorization file can be read by other users, so it was not used. </source>
        <translation>Il file dell&apos;autorizzazione salvata è leggibile da altri utenti, quindi non è stato usato. </translation>
    </message>
    <message>
        <source>the stored authorization could not be read</source>
        <translation>impossibile leggere l&apos;autorizzazione salvata</translation>
    </message>
    <message>
        <source>the authorization could not be stored; the next login authorizes anew</source>
        <translation>impossibile salvare l&apos;autorizzazione; il prossimo accesso autorizza di nuovo</translation>
    </message>
    <message>
        <source>The authorization could not be stored; the next login authorizes anew.</source>
        <translation>Impossibile salvare l&apos;autorizzazione; il prossimo accesso autorizza di nuovo.</translation>
    </message>
    <message>
        <source>the authorization kept there was not deleted</source>
        <translation>l&apos;autorizzazione salvata lì non è stata eliminata</translation>
    </message>
    <message>
        <source>The stored authorization file could not be deleted (%1): delete %2 yourself.</source>
        <translation>Impossibile eliminare il file dell&apos;autorizzazione salvata (%1): elimina tu %2.</translation>
    </message>
</context>
<context>
    <name>WindowState</name>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 non è un testo</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 non è un numero intero</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered</source>
        <translation>%1 «%2» non è disponibile</translation>
    </message>
    <message>
        <source>the shown columns and their widths do not pair up</source>
        <translation>le colonne mostrate e le loro larghezze non corrispondono</translation>
    </message>
    <message>
        <source>column %1 does not exist</source>
        <translation>la colonna %1 non esiste</translation>
    </message>
    <message>
        <source>the shown columns are not in column order</source>
        <translation>le colonne mostrate non sono in ordine</translation>
    </message>
    <message>
        <source>column %1 has the width %2</source>
        <translation>la colonna %1 ha la larghezza %2</translation>
    </message>
    <message>
        <source>The layout kept in %1 was not used (%2); the window starts as it always does.</source>
        <translation>La disposizione salvata in %1 non è stata usata (%2); la finestra si apre come sempre.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>non si può leggere</translation>
    </message>
    <message>
        <source>it is not of format version %1</source>
        <translation>non è nella versione di formato %1</translation>
    </message>
    <message>
        <source>the sort order is unknown</source>
        <translation>l&apos;ordinamento è sconosciuto</translation>
    </message>
    <message>
        <source>sorted is neither true nor false</source>
        <translation>sorted non è né true né false</translation>
    </message>
    <message>
        <source>a second column is chosen outside Group mode</source>
        <translation>è scelta una seconda colonna fuori dalla modalità Raggruppa</translation>
    </message>
    <message>
        <source>country %1 is not a league id</source>
        <translation>country %1 non è l&apos;ID di una nazione</translation>
    </message>
    <message>
        <source>the window&apos;s place is off any screen</source>
        <translation>la posizione della finestra è fuori da ogni schermo</translation>
    </message>
    <message>
        <source>The layout could not be kept in %1: %2</source>
        <translation>Impossibile salvare la disposizione in %1: %2</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>impossibile creare la sua cartella</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>non è stato possibile scriverla</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>è vuota</translation>
    </message>
</context>
<context>
    <name>brantolo::app::AuthorizationDialog</name>
    <message>
        <source>Authorize Brantolo</source>
        <translation>Autorizza Brantolo</translation>
    </message>
    <message>
        <source>Asking the game service for an authorization page...</source>
        <translation>Richiesta di una pagina di autorizzazione al servizio del gioco...</translation>
    </message>
    <message>
        <source>Authorization page address</source>
        <translation>Indirizzo della pagina di autorizzazione</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copia indirizzo</translation>
    </message>
    <message>
        <source>C&amp;ode:</source>
        <translation>C&amp;odice:</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Codice</translation>
    </message>
    <message>
        <source>Checking the code with the game service...</source>
        <translation>Verifica del codice con il servizio del gioco...</translation>
    </message>
    <message>
        <source>Brantolo has opened the game&apos;s authorization page in your browser. Log in there if asked, allow Brantolo to read your data, and type the code the page shows below.

If no browser opened, open this address yourself:</source>
        <translation>Brantolo ha aperto nel browser la pagina di autorizzazione del gioco. Accedi lì se richiesto, consenti a Brantolo di leggere i tuoi dati e scrivi qui sotto il codice mostrato dalla pagina.

Se non si è aperto nessun browser, apri tu questo indirizzo:</translation>
    </message>
</context>
<context>
    <name>brantolo::app::frmMain</name>
    <message>
        <source>Players</source>
        <translation>Giocatori</translation>
    </message>
    <message>
        <source>Add division</source>
        <translation>Scarica serie</translation>
    </message>
    <message>
        <source>Add level</source>
        <translation>Scarica livello</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Squadre</translation>
    </message>
    <message>
        <source>Teams (%1)</source>
        <translation>Squadre (%1)</translation>
    </message>
    <message>
        <source>Players (%1)</source>
        <translation>Giocatori (%1)</translation>
    </message>
    <message>
        <source>Login/logout</source>
        <translation>Accesso/uscita</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Read-only password:</source>
        <translation>Password di lettura:</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Accedi</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtra</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Raggruppa</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Col.:</translation>
    </message>
    <message>
        <source>Exp:</source>
        <translation>Op.:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valore:</translation>
    </message>
    <message>
        <source>&amp;Filter/Group</source>
        <translation>&amp;Filtra/Raggr.</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>&amp;Add division</source>
        <translation>&amp;Scarica serie</translation>
    </message>
    <message>
        <source>&amp;Add teamlist</source>
        <translation>Scarica &amp;elenco</translation>
    </message>
    <message>
        <source>&amp;Hide Group</source>
        <translation>&amp;Chiudi gruppo</translation>
    </message>
    <message>
        <source>&amp;Delete all</source>
        <translation>&amp;Elimina tutto</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipboard</source>
        <translation>&amp;&gt;&gt; Appunti</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipgroup</source>
        <translation>&amp;&gt;&gt; Gruppo</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Read-only password</source>
        <translation>Password di lettura</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Modalità statistiche</translation>
    </message>
    <message>
        <source>Cols</source>
        <translation>Colonna</translation>
    </message>
    <message>
        <source>Second column</source>
        <translation>Seconda colonna</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Espressione</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Type to add</source>
        <translation>Cosa aggiungere</translation>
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
        <translation>Cartella di lavoro Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Salva come…</translation>
    </message>
    <message>
        <source>A grid can be saved once the import has ended.</source>
        <translation>Una tabella si può salvare quando l&apos;importazione è finita.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Salva come</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 esiste già.
Vuoi sostituirlo?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Salvataggio di %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) saved in %1.</source>
        <translation>
            <numerusform>%n riga salvata in %1.</numerusform>
            <numerusform>%n righe salvate in %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. An earlier file of that name is unchanged.</source>
        <translation>%1. Un file precedente con quel nome è rimasto invariato.</translation>
    </message>
    <message>
        <source>The division id could not be read: type one id, or two ids joined by &quot;-&quot;.</source>
        <translation>Impossibile leggere l&apos;ID della serie: scrivi un ID, o due ID uniti da «-».</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Nazione</translation>
    </message>
    <message>
        <source>Choose the country whose levels to import.</source>
        <translation>Scegli la nazione di cui importare i livelli.</translation>
    </message>
    <message>
        <source>&amp;Forget authorization</source>
        <translation>&amp;Dimentica autorizzazione</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Appunti</translation>
    </message>
    <message>
        <source>The data in the grid has been
copied to the clipboard.</source>
        <translation>I dati della tabella sono stati
copiati negli appunti.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>The last scan is back: %1 of %2</source>
        <translation>L&apos;ultima scansione è tornata: %1 di %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 player(s)</source>
        <translation>
            <numerusform>%1 giocatore</numerusform>
            <numerusform>%1 giocatori</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s)</source>
        <translation>
            <numerusform>%1 squadra</numerusform>
            <numerusform>%1 squadre</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s) left</source>
        <translation>
            <numerusform>%1 squadra rimasta</numerusform>
            <numerusform>%1 squadre rimaste</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 division(s) left</source>
        <translation>
            <numerusform>%1 serie rimasta</numerusform>
            <numerusform>%1 serie rimaste</numerusform>
        </translation>
    </message>
    <message>
        <source>C&amp;ountry:</source>
        <translation>&amp;Nazione:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Livello:</translation>
    </message>
</context>
<context>
    <name>brantolo::store</name>
    <message>
        <source>The kept scan could not be opened (%1)</source>
        <translation>Impossibile aprire la scansione salvata (%1)</translation>
    </message>
    <message>
        <source>The kept scan was damaged</source>
        <translation>La scansione salvata era danneggiata</translation>
    </message>
    <message>
        <source>The kept scan was written by another version of Brantolo</source>
        <translation>La scansione salvata è stata scritta da un&apos;altra versione di Brantolo</translation>
    </message>
    <message>
        <source>The file of the kept scan is not Brantolo&apos;s</source>
        <translation>Il file della scansione salvata non è di Brantolo</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanFile</name>
    <message>
        <source>The scan is not kept: its folder cannot be made.</source>
        <translation>La scansione non viene salvata: impossibile creare la sua cartella.</translation>
    </message>
    <message>
        <source>The scan is not kept: its folder cannot be written.</source>
        <translation>La scansione non viene salvata: impossibile scrivere nella sua cartella.</translation>
    </message>
    <message>
        <source>Another Brantolo is running and keeps the scan; this one does not keep it.</source>
        <translation>È in esecuzione un altro Brantolo che salva la scansione; questo non la salva.</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>non è un file</translation>
    </message>
    <message>
        <source>The scan is not kept: its file cannot be written.</source>
        <translation>La scansione non viene salvata: impossibile scrivere il suo file.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>impossibile scrivere il file</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>il file è danneggiato</translation>
    </message>
    <message>
        <source>the disk refused a write</source>
        <translation>il disco ha rifiutato una scrittura</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>impossibile leggere il file</translation>
    </message>
    <message>
        <source>%1, and it cannot be set aside; the scan is not kept.</source>
        <translation>%1, e non si può mettere da parte; la scansione non viene salvata.</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2, and a new one cannot be made: %3</source>
        <translation>%1; è stato messo da parte come %2, e non se ne può creare uno nuovo: %3</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2 and a new one begun.</source>
        <translation>%1; è stato messo da parte come %2 e ne è stato iniziato uno nuovo.</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanKeeper</name>
    <message>
        <source>The scan can no longer be kept (%1); it goes on here, and Save as… still works.</source>
        <translation>La scansione non si può più salvare (%1); continua qui, e Salva come… funziona ancora.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Scarica intere serie del gioco manageriale di calcio in un&apos;unica tabella dei giocatori.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Si avvia, mostra la finestra ed esce subito (verifica che un&apos;installazione funzioni).</translation>
    </message>
</context>
</TS>
