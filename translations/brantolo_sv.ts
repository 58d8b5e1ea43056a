<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE" sourcelanguage="en">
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
        <source>the game asks for a supporter's account</source>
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
        <source>the game does not accept a value this version of Brantolo sends</source>
        <translation>spelet godtar inte ett värde som den här versionen av Brantolo skickar</translation>
    </message>
    <message>
        <source>the game's service is down for maintenance</source>
        <translation>spelets tjänst är nere för underhåll</translation>
    </message>
    <message>
        <source>the game's service failed on its side</source>
        <translation>spelets tjänst fick ett fel på sin sida</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n timme</numerusform><numerusform>%n timmar</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n minut</numerusform><numerusform>%n minuter</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation><numerusform>%n sekund</numerusform><numerusform>%n sekunder</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation><numerusform>%n serie importerades inte</numerusform><numerusform>%n serier importerades inte</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation><numerusform>%n lag importerades inte</numerusform><numerusform>%n lag importerades inte</numerusform></translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo's authorization</source>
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
        <source>The game's service is down for maintenance</source>
        <translation>Spelets tjänst är nere för underhåll</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Försök igen senare.</translation>
    </message>
    <message>
        <source>The game's service is not answering</source>
        <translation>Spelets tjänst svarar inte</translation>
    </message>
    <message>
        <source>The game's service is not answering (it asks to wait %1)</source>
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
        <source>the game refused the request ("%1"), error %2</source>
        <translation>spelet avvisade begäran (”%1”), fel %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>spelet avvisade begäran, fel %1</translation>
    </message>
    <message>
        <source>the game refused the request ("%1")</source>
        <translation>spelet avvisade begäran (”%1”)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>spelet avvisade begäran</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation><numerusform>Lade till %n lag</numerusform><numerusform>Lade till %n lag</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation><numerusform>%n lag fanns redan i listan</numerusform><numerusform>%n lag fanns redan i listan</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation><numerusform>%n lag kunde inte importeras</numerusform><numerusform>%n lag kunde inte importeras</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation><numerusform>%n serie kunde inte hämtas</numerusform><numerusform>%n serier kunde inte hämtas</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation><numerusform>%n serie finns inte</numerusform><numerusform>%n serier finns inte</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation><numerusform>%n lag finns inte</numerusform><numerusform>%n lag finns inte</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation><numerusform>%n serie</numerusform><numerusform>%n serier</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation><numerusform>%n lag</numerusform><numerusform>%n lag</numerusform></translation>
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
        <translation><numerusform>%n anrop gjordes inte om: tjänsten bad att få vänta mer än en minut</numerusform><numerusform>%n anrop gjordes inte om: tjänsten bad att få vänta mer än en minut</numerusform></translation>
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
