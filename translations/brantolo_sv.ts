<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE" sourcelanguage="en">
<context>
    <name>Authorization</name>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Spelets tjänst gick inte att nå.</translation>
    </message>
    <message>
        <source>The authorization was cancelled.</source>
        <translation>Auktoriseringen avbröts.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the authorization.</source>
        <translation>Spelets tjänst gav inget användbart svar på auktoriseringen.</translation>
    </message>
    <message>
        <source>The game service refused the application&apos;s authorization request: check the consumer key and secret, and the computer&apos;s clock.</source>
        <translation>Spelets tjänst avvisade programmets begäran om auktorisering: kontrollera consumer key och secret, och datorns klocka.</translation>
    </message>
    <message>
        <source>The game service refused the code.</source>
        <translation>Spelets tjänst avvisade koden.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Inloggad, men ditt lags uppgifter kunde inte läsas.</translation>
    </message>
    <message>
        <source>withdraw Brantolo&apos;s access on the game&apos;s site to end it there.</source>
        <translation>dra tillbaka Brantolos åtkomst på spelets webbplats för att avsluta den där.</translation>
    </message>
    <message>
        <source>No authorization was stored; there was nothing to forget.</source>
        <translation>Ingen auktorisering var sparad; det fanns inget att glömma.</translation>
    </message>
    <message>
        <source>The authorization was forgotten.</source>
        <translation>Auktoriseringen glömdes.</translation>
    </message>
    <message>
        <source>The authorization was deleted here; the game service could not be reached to end it there.</source>
        <translation>Auktoriseringen raderades här; spelets tjänst gick inte att nå för att avsluta den där.</translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service refused to end it: </source>
        <translation>Auktoriseringen raderades här, men spelets tjänst vägrade avsluta den: </translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service gave no usable answer to ending it: </source>
        <translation>Auktoriseringen raderades här, men spelets tjänst gav inget användbart svar på avslutet: </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it; it was deleted here.</source>
        <translation>Den sparade auktoriseringen kunde inte läsas, så spelets tjänst ombads inte avsluta den; den raderades här.</translation>
    </message>
    <message>
        <source>The game service ended the authorization. </source>
        <translation>Spelets tjänst avslutade auktoriseringen. </translation>
    </message>
    <message>
        <source>The game service could not be reached to end the authorization. </source>
        <translation>Spelets tjänst gick inte att nå för att avsluta auktoriseringen. </translation>
    </message>
    <message>
        <source>The game service refused to end the authorization. </source>
        <translation>Spelets tjänst vägrade avsluta auktoriseringen. </translation>
    </message>
    <message>
        <source>The game service gave no usable answer to ending the authorization. </source>
        <translation>Spelets tjänst gav inget användbart svar på avslutet av auktoriseringen. </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it. </source>
        <translation>Den sparade auktoriseringen kunde inte läsas, så spelets tjänst ombads inte avsluta den. </translation>
    </message>
    <message>
        <source>Logged in. Your team plays in no division at the moment, so no division id was filled in.</source>
        <translation>Inloggad. Ditt lag spelar inte i någon serie just nu, så inget serie-id fylldes i.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance. Try again later.</source>
        <translation>Spelets tjänst är nere för underhåll. Försök igen senare.</translation>
    </message>
    <message>
        <source>The game service refused to check the authorization: %1.</source>
        <translation>Spelets tjänst vägrade kontrollera auktoriseringen: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering. Try again later.</source>
        <translation>Spelets tjänst svarar inte. Försök igen senare.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message numerus="yes">
        <source>%1 out of %n player(s) were filtered.</source>
        <translation>
            <numerusform>%1 av %n spelare filtrerades.</numerusform>
            <numerusform>%1 av %n spelare filtrerades.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GridFile</name>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 kunde inte skrivas: %2</translation>
    </message>
    <message>
        <source>Saving %1 was cancelled</source>
        <translation>Sparandet av %1 avbröts</translation>
    </message>
    <message>
        <source>%1 was not written: a workbook sheet holds %2 rows, the grid has %3; save it as CSV</source>
        <translation>%1 skrevs inte: ett kalkylblad rymmer %2 rader, tabellen har %3; spara den som CSV</translation>
    </message>
    <message>
        <source>the workbook could not be started</source>
        <translation>arbetsboken kunde inte skapas</translation>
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
        <translation>cirka %1 s kvar</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>cirka %1 min kvar</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>cirka %1 h kvar</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>cirka %1 h %2 min kvar</translation>
    </message>
    <message>
        <source>The service asked to wait %1; trying again at %2</source>
        <translation>Tjänsten bad om att vänta %1; nytt försök kl. %2</translation>
    </message>
    <message>
        <source>Not answering: attempt %1 of %2 in %3</source>
        <translation>Inget svar: försök %1 av %2 om %3</translation>
    </message>
    <message>
        <source>Team %1 of %2</source>
        <translation>Lag %1 av %2</translation>
    </message>
    <message>
        <source>Division %1 of %2</source>
        <translation>Serie %1 av %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 answer(s) waiting to be tried again</source>
        <translation>
            <numerusform>%1 svar väntar på ett nytt försök</numerusform>
            <numerusform>%1 svar väntar på ett nytt försök</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>spelet godtar inte inloggningen</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>spelet godtar inte auktoriseringen</translation>
    </message>
    <message>
        <source>the game asks for a supporter&apos;s account</source>
        <translation>spelet kräver ett Supporter-konto</translation>
    </message>
    <message>
        <source>the game does not let this user see these data</source>
        <translation>spelet låter inte den här användaren se dessa uppgifter</translation>
    </message>
    <message>
        <source>this version of Brantolo asks for a file the service no longer offers</source>
        <translation>den här versionen av Brantolo begär en fil som tjänsten inte längre erbjuder</translation>
    </message>
    <message>
        <source>the game knows no such team</source>
        <translation>spelet känner inte till något sådant lag</translation>
    </message>
    <message>
        <source>the game knows no such league</source>
        <translation>spelet känner inte till något sådant land</translation>
    </message>
    <message>
        <source>the game knows no such division</source>
        <translation>spelet känner inte till någon sådan serie</translation>
    </message>
    <message>
        <source>the game&apos;s service is down for maintenance</source>
        <translation>spelets tjänst är nere för underhåll</translation>
    </message>
    <message>
        <source>the game&apos;s service failed on its side</source>
        <translation>spelets tjänst fick ett fel på sin sida</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n timme</numerusform>
            <numerusform>%n timmar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minut</numerusform>
            <numerusform>%n minuter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n sekund</numerusform>
            <numerusform>%n sekunder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation>
            <numerusform>%n serie importerades inte</numerusform>
            <numerusform>%n serier importerades inte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation>
            <numerusform>%n lag importerades inte</numerusform>
            <numerusform>%n lag importerades inte</numerusform>
        </translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo&apos;s authorization</source>
        <translation>Spelet godtar inte längre Brantolos auktorisering</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>Spelet godtar inte längre inloggningen</translation>
    </message>
    <message>
        <source>Log out, then press Login to authorize Brantolo anew.</source>
        <translation>Logga ut och tryck sedan på Logga in för att auktorisera Brantolo på nytt.</translation>
    </message>
    <message>
        <source>Log out and log in again.</source>
        <translation>Logga ut och logga in igen.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance</source>
        <translation>Spelets tjänst är nere för underhåll</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Försök igen senare.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering</source>
        <translation>Spelets tjänst svarar inte</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering (it asks to wait %1)</source>
        <translation>Spelets tjänst svarar inte (den ber dig vänta %1)</translation>
    </message>
    <message>
        <source>%1: the import stopped. %2</source>
        <translation>%1: importen avbröts. %2</translation>
    </message>
    <message>
        <source>%1: the import stopped, %2. %3</source>
        <translation>%1: importen avbröts, %2. %3</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;), error %2</source>
        <translation>spelet avvisade begäran (”%1”), fel %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>spelet avvisade begäran, fel %1</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;)</source>
        <translation>spelet avvisade begäran (”%1”)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>spelet avvisade begäran</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation>
            <numerusform>Lade till %n lag</numerusform>
            <numerusform>Lade till %n lag</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation>
            <numerusform>%n lag fanns redan i listan</numerusform>
            <numerusform>%n lag fanns redan i listan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation>
            <numerusform>%n lag kunde inte importeras</numerusform>
            <numerusform>%n lag kunde inte importeras</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation>
            <numerusform>%n serie kunde inte hämtas</numerusform>
            <numerusform>%n serier kunde inte hämtas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation>
            <numerusform>%n serie finns inte</numerusform>
            <numerusform>%n serier finns inte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation>
            <numerusform>%n lag finns inte</numerusform>
            <numerusform>%n lag finns inte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation>
            <numerusform>%n serie</numerusform>
            <numerusform>%n serier</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation>
            <numerusform>%n lag</numerusform>
            <numerusform>%n lag</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 refused: %3</source>
        <translation>%1 och %2 avvisades: %3</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>%1 avvisades: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation>
            <numerusform>%n anrop gjordes inte om: tjänsten bad att få vänta mer än en minut</numerusform>
            <numerusform>%n anrop gjordes inte om: tjänsten bad att få vänta mer än en minut</numerusform>
        </translation>
    </message>
    <message>
        <source>the team is not owned by the connected user</source>
        <translation>laget ägs inte av den inloggade användaren</translation>
    </message>
</context>
<context>
    <name>ImportTally</name>
    <message numerus="yes">
        <source>Stopped: %1 of %2 team(s) imported; %3 left.</source>
        <translation>
            <numerusform>Stoppad: %1 av %2 lag importerat; %3 kvar.</numerusform>
            <numerusform>Stoppad: %1 av %2 lag importerade; %3 kvar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %1 of %2 division(s) imported; %3 left.</source>
        <translation>
            <numerusform>Stoppad: %1 av %2 serie importerad; %3 kvar.</numerusform>
            <numerusform>Stoppad: %1 av %2 serier importerade; %3 kvar.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeagueLevels</name>
    <message>
        <source>%1 has only level 1</source>
        <translation>%1 har bara nivå 1</translation>
    </message>
    <message>
        <source>%1 has levels 1 to %2</source>
        <translation>%1 har nivåerna 1 till %2</translation>
    </message>
    <message>
        <source>The level could not be read: %1; type one level, or two joined by &quot;-&quot;.</source>
        <translation>Nivån kunde inte läsas: %1; skriv en nivå, eller två med ”-” emellan.</translation>
    </message>
    <message>
        <source>The levels %1-%2 run backwards: %3; type the smaller number first.</source>
        <translation>Nivåerna %1-%2 går baklänges: %3; skriv det mindre talet först.</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Nivå %1</translation>
    </message>
    <message>
        <source>Levels %1-%2</source>
        <translation>Nivåerna %1-%2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 kan inte importeras: %2.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>fel %1</translation>
    </message>
    <message>
        <source> (error %1)</source>
        <translation> (fel %1)</translation>
    </message>
</context>
<context>
    <name>LeagueWorld</name>
    <message>
        <source>This game service does not list its countries and levels.</source>
        <translation>Den här speltjänsten listar inte sina länder och nivåer.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be downloaded.</source>
        <translation>Spelets lista över länder kunde inte hämtas.</translation>
    </message>
    <message>
        <source>The game refused its list of countries: %1.</source>
        <translation>Spelet vägrade lämna sin lista över länder: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be read.</source>
        <translation>Spelets lista över länder kunde inte läsas.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be downloaded.</source>
        <translation>Nivåerna i %1 kunde inte hämtas.</translation>
    </message>
    <message>
        <source>The game refused the levels of %1: %2.</source>
        <translation>Spelet vägrade lämna nivåerna i %1: %2.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be read.</source>
        <translation>Nivåerna i %1 kunde inte läsas.</translation>
    </message>
    <message>
        <source>The game lists %1 levels of %2, though its list of countries counts %3; the %1 listed are used.</source>
        <translation>Spelet listar %1 nivåer i %2, fast dess lista över länder räknar %3; de %1 listade används.</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Login refused by the service.</source>
        <translation>Tjänsten avvisade inloggningen.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the login.</source>
        <translation>Spelets tjänst gav inget användbart svar på inloggningen.</translation>
    </message>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Spelets tjänst gick inte att nå.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Inloggad, men ditt lags uppgifter kunde inte läsas.</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Setting %1 is missing in %2: the application&apos;s key and secret are needed.</source>
        <translation>Inställningen %1 saknas i %2: programmets nyckel och hemlighet behövs.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 is not an http(s) address.</source>
        <translation>Inställningen %1 i %2 är ingen http(s)-adress.</translation>
    </message>
    <message>
        <source>No settings file found at %1.</source>
        <translation>Ingen inställningsfil hittades i %1.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 must be a whole number from %3 to %4; %5 is used.</source>
        <translation>Inställningen %1 i %2 måste vara ett heltal från %3 till %4; %5 används.</translation>
    </message>
    <message>
        <source>Settings file %1 not found.</source>
        <translation>Inställningsfilen %1 hittades inte.</translation>
    </message>
    <message>
        <source>Settings file %1 could not be read.</source>
        <translation>Inställningsfilen %1 kunde inte läsas.</translation>
    </message>
    <message>
        <source>Setting protocol in %1 is neither password nor oauth.</source>
        <translation>Inställningen protocol i %1 är varken password eller oauth.</translation>
    </message>
    <message>
        <source>Setting %1 is missing in %2.</source>
        <translation>Inställningen %1 saknas i %2.</translation>
    </message>
    <message>
        <source>Setting base_address in %1 is not an http(s)://host[:port] address.</source>
        <translation>Inställningen base_address i %1 är ingen adress av formen http(s)://host[:port].</translation>
    </message>
    <message>
        <source> or </source>
        <translation> eller </translation>
    </message>
</context>
<context>
    <name>TeamList</name>
    <message>
        <source>The team list %1 could not be read.</source>
        <translation>Laglistan %1 kunde inte läsas.</translation>
    </message>
    <message>
        <source>No team list found at %1.</source>
        <translation>Ingen laglista hittades i %1.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> eller </translation>
    </message>
</context>
<context>
    <name>TokenStore</name>
    <message>
        <source>Forget the authorization and log in again.</source>
        <translation>Glöm auktoriseringen och logga in igen.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring is locked or refused access, so %1. Unlock the keyring and try again.</source>
        <translation>Skrivbordets nyckelring är låst eller nekade åtkomst, så %1. Lås upp nyckelringen och försök igen.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring did not answer, so %1. Check that its secret service works and try again.</source>
        <translation>Skrivbordets nyckelring svarade inte, så %1. Kontrollera att dess secret service fungerar och försök igen.</translation>
    </message>
    <message>
        <source>The stored authorization is a link, not a regular file, so it was not used. </source>
        <translation>Den sparade auktoriseringen är en länk, inte en vanlig fil, så den användes inte. </translation>
    </message>
    <message>
        <source>The stored authorization file could not be opened (%1), so it was not used. </source>
        <translation>Den sparade auktoriseringsfilen kunde inte öppnas (%1), så den användes inte. </translation>
    </message>
    <message>
        <source>The stored authorization is not a regular file, so it was not used. </source>
        <translation>Den sparade auktoriseringen är ingen vanlig fil, så den användes inte. </translation>
    </message>
    <message>
        <source>The stored authorization file belongs to another user, so it was not used. </source>
        <translation>Den sparade auktoriseringsfilen tillhör en annan användare, så den användes inte. </translation>
    </message>
    <message>
        <source>The stored authorization file can be read by other users, so it was not used. </source>
        <translation>Den sparade auktoriseringsfilen kan läsas av andra användare, så den användes inte. </translation>
    </message>
    <message>
        <source>the stored authorization could not be read</source>
        <translation>kunde den sparade auktoriseringen inte läsas</translation>
    </message>
    <message>
        <source>the authorization could not be stored; the next login authorizes anew</source>
        <translation>kunde auktoriseringen inte sparas; nästa inloggning auktoriserar på nytt</translation>
    </message>
    <message>
        <source>The authorization could not be stored; the next login authorizes anew.</source>
        <translation>Auktoriseringen kunde inte sparas; nästa inloggning auktoriserar på nytt.</translation>
    </message>
    <message>
        <source>the authorization kept there was not deleted</source>
        <translation>raderades inte auktoriseringen som sparats där</translation>
    </message>
    <message>
        <source>The stored authorization file could not be deleted (%1): delete %2 yourself.</source>
        <translation>Den sparade auktoriseringsfilen kunde inte raderas (%1): radera %2 själv.</translation>
    </message>
</context>
<context>
    <name>WindowState</name>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 är ingen text</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 är inget heltal</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered</source>
        <translation>%1 ”%2” erbjuds inte</translation>
    </message>
    <message>
        <source>the shown columns and their widths do not pair up</source>
        <translation>de visade kolumnerna och deras bredder hör inte ihop</translation>
    </message>
    <message>
        <source>column %1 does not exist</source>
        <translation>kolumn %1 finns inte</translation>
    </message>
    <message>
        <source>the shown columns are not in column order</source>
        <translation>de visade kolumnerna står inte i kolumnordning</translation>
    </message>
    <message>
        <source>column %1 has the width %2</source>
        <translation>kolumn %1 har bredden %2</translation>
    </message>
    <message>
        <source>The layout kept in %1 was not used (%2); the window starts as it always does.</source>
        <translation>Layouten som sparats i %1 användes inte (%2); fönstret startar som vanligt.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>den kan inte läsas</translation>
    </message>
    <message>
        <source>it is not of format version %1</source>
        <translation>den har inte formatversion %1</translation>
    </message>
    <message>
        <source>the sort order is unknown</source>
        <translation>sorteringsordningen är okänd</translation>
    </message>
    <message>
        <source>sorted is neither true nor false</source>
        <translation>sorted är varken true eller false</translation>
    </message>
    <message>
        <source>a second column is chosen outside Group mode</source>
        <translation>en andra kolumn är vald utanför grupperingsläget</translation>
    </message>
    <message>
        <source>country %1 is not a league id</source>
        <translation>country %1 är inget lands-id</translation>
    </message>
    <message>
        <source>the window&apos;s place is off any screen</source>
        <translation>fönstrets plats ligger utanför alla skärmar</translation>
    </message>
    <message>
        <source>The layout could not be kept in %1: %2</source>
        <translation>Layouten kunde inte sparas i %1: %2</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>dess mapp kan inte skapas</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>den kunde inte skrivas</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>den är tom</translation>
    </message>
</context>
<context>
    <name>brantolo::app::AuthorizationDialog</name>
    <message>
        <source>Authorize Brantolo</source>
        <translation>Auktorisera Brantolo</translation>
    </message>
    <message>
        <source>Asking the game service for an authorization page...</source>
        <translation>Ber spelets tjänst om en auktoriseringssida...</translation>
    </message>
    <message>
        <source>Authorization page address</source>
        <translation>Auktoriseringssidans adress</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Kopiera adress</translation>
    </message>
    <message>
        <source>C&amp;ode:</source>
        <translation>K&amp;od:</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Checking the code with the game service...</source>
        <translation>Kontrollerar koden hos spelets tjänst...</translation>
    </message>
    <message>
        <source>Brantolo has opened the game&apos;s authorization page in your browser. Log in there if asked, allow Brantolo to read your data, and type the code the page shows below.

If no browser opened, open this address yourself:</source>
        <translation>Brantolo har öppnat spelets auktoriseringssida i din webbläsare. Logga in där om du ombeds, tillåt Brantolo att läsa dina uppgifter och skriv in koden som sidan visar här nedan.

Om ingen webbläsare öppnades, öppna den här adressen själv:</translation>
    </message>
</context>
<context>
    <name>brantolo::app::frmMain</name>
    <message>
        <source>Players</source>
        <translation>Spelare</translation>
    </message>
    <message>
        <source>Add division</source>
        <translation>Hämta serie</translation>
    </message>
    <message>
        <source>Add level</source>
        <translation>Hämta nivå</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Lag</translation>
    </message>
    <message>
        <source>Teams (%1)</source>
        <translation>Lag (%1)</translation>
    </message>
    <message>
        <source>Players (%1)</source>
        <translation>Spelare (%1)</translation>
    </message>
    <message>
        <source>Login/logout</source>
        <translation>Logga in/ut</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Användare:</translation>
    </message>
    <message>
        <source>Read-only password:</source>
        <translation>Läslösenord:</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Logga in</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>Logga &amp;ut</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumner</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrera</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppera</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Kol:</translation>
    </message>
    <message>
        <source>Exp:</source>
        <translation>Uttr:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Värde:</translation>
    </message>
    <message>
        <source>&amp;Filter/Group</source>
        <translation>&amp;Filter/Grupp</translation>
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
        <translation>&amp;Hämta serie</translation>
    </message>
    <message>
        <source>&amp;Add teamlist</source>
        <translation>Hämta &amp;laglista</translation>
    </message>
    <message>
        <source>&amp;Hide Group</source>
        <translation>&amp;Dölj grupp</translation>
    </message>
    <message>
        <source>&amp;Delete all</source>
        <translation>&amp;Radera allt</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipboard</source>
        <translation>&amp;&gt;&gt; Urklipp</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipgroup</source>
        <translation>&amp;&gt;&gt; Grupp</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Användarnamn</translation>
    </message>
    <message>
        <source>Read-only password</source>
        <translation>Läslösenord</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Statistikläge</translation>
    </message>
    <message>
        <source>Cols</source>
        <translation>Kolumn</translation>
    </message>
    <message>
        <source>Second column</source>
        <translation>Andra kolumnen</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Uttryck</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Värde</translation>
    </message>
    <message>
        <source>Type to add</source>
        <translation>Vad som ska hämtas</translation>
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
        <translation>Excel-arbetsbok (*.xlsx)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Spara som…</translation>
    </message>
    <message>
        <source>A grid can be saved once the import has ended.</source>
        <translation>En tabell kan sparas när importen är klar.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Spara som</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 finns redan.
Vill du ersätta den?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Sparar %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) saved in %1.</source>
        <translation>
            <numerusform>%n rad sparad i %1.</numerusform>
            <numerusform>%n rader sparade i %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. An earlier file of that name is unchanged.</source>
        <translation>%1. En tidigare fil med det namnet är oförändrad.</translation>
    </message>
    <message>
        <source>The division id could not be read: type one id, or two ids joined by &quot;-&quot;.</source>
        <translation>Seriens id kunde inte läsas: skriv ett id, eller två id med ”-” emellan.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivå</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Choose the country whose levels to import.</source>
        <translation>Välj landet vars nivåer ska importeras.</translation>
    </message>
    <message>
        <source>&amp;Forget authorization</source>
        <translation>&amp;Glöm auktoriseringen</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Urklipp</translation>
    </message>
    <message>
        <source>The data in the grid has been
copied to the clipboard.</source>
        <translation>Tabellens data har
kopierats till urklipp.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsätt</translation>
    </message>
    <message>
        <source>The last scan is back: %1 of %2</source>
        <translation>Den senaste skanningen är tillbaka: %1 i %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 player(s)</source>
        <translation>
            <numerusform>%1 spelare</numerusform>
            <numerusform>%1 spelare</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s)</source>
        <translation>
            <numerusform>%1 lag</numerusform>
            <numerusform>%1 lag</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s) left</source>
        <translation>
            <numerusform>%1 lag kvar</numerusform>
            <numerusform>%1 lag kvar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 division(s) left</source>
        <translation>
            <numerusform>%1 serie kvar</numerusform>
            <numerusform>%1 serier kvar</numerusform>
        </translation>
    </message>
    <message>
        <source>C&amp;ountry:</source>
        <translation>&amp;Land:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Nivå:</translation>
    </message>
</context>
<context>
    <name>brantolo::store</name>
    <message>
        <source>The kept scan could not be opened (%1)</source>
        <translation>Den sparade skanningen kunde inte öppnas (%1)</translation>
    </message>
    <message>
        <source>The kept scan was damaged</source>
        <translation>Den sparade skanningen var skadad</translation>
    </message>
    <message>
        <source>The kept scan was written by another version of Brantolo</source>
        <translation>Den sparade skanningen skrevs av en annan version av Brantolo</translation>
    </message>
    <message>
        <source>The file of the kept scan is not Brantolo&apos;s</source>
        <translation>Den sparade skanningens fil är inte Brantolos</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanFile</name>
    <message>
        <source>The scan is not kept: its folder cannot be made.</source>
        <translation>Skanningen sparas inte: dess mapp kan inte skapas.</translation>
    </message>
    <message>
        <source>The scan is not kept: its folder cannot be written.</source>
        <translation>Skanningen sparas inte: det går inte att skriva i dess mapp.</translation>
    </message>
    <message>
        <source>Another Brantolo is running and keeps the scan; this one does not keep it.</source>
        <translation>Ett annat Brantolo körs och sparar skanningen; det här sparar den inte.</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>ingen fil</translation>
    </message>
    <message>
        <source>The scan is not kept: its file cannot be written.</source>
        <translation>Skanningen sparas inte: dess fil kan inte skrivas.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>disken är full</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>filen kan inte skrivas</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>filen är skadad</translation>
    </message>
    <message>
        <source>the disk refused a write</source>
        <translation>disken vägrade en skrivning</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>filen kan inte läsas</translation>
    </message>
    <message>
        <source>%1, and it cannot be set aside; the scan is not kept.</source>
        <translation>%1, och den kan inte läggas undan; skanningen sparas inte.</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2, and a new one cannot be made: %3</source>
        <translation>%1; den lades undan som %2, och en ny kan inte skapas: %3</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2 and a new one begun.</source>
        <translation>%1; den lades undan som %2 och en ny påbörjades.</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanKeeper</name>
    <message>
        <source>The scan can no longer be kept (%1); it goes on here, and Save as… still works.</source>
        <translation>Skanningen kan inte längre sparas (%1); den fortsätter här, och Spara som… fungerar fortfarande.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Hämtar hela serier i fotbollsmanagerspelet till en spelartabell.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Startar, visar fönstret och avslutar direkt (kontrollerar att en installation fungerar).</translation>
    </message>
</context>
</TS>
