<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Authorization</name>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Le service du jeu est injoignable.</translation>
    </message>
    <message>
        <source>The authorization was cancelled.</source>
        <translation>L&apos;autorisation a été annulée.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the authorization.</source>
        <translation>Le service du jeu n&apos;a donné aucune réponse exploitable à l&apos;autorisation.</translation>
    </message>
    <message>
        <source>The game service refused the application&apos;s authorization request: check the consumer key and secret, and the computer&apos;s clock.</source>
        <translation>Le service du jeu a refusé la demande d&apos;autorisation de l&apos;application : vérifiez la consumer key et le secret, ainsi que l&apos;horloge de l&apos;ordinateur.</translation>
    </message>
    <message>
        <source>The game service refused the code.</source>
        <translation>Le service du jeu a refusé le code.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Connecté, mais les données de votre équipe n&apos;ont pas pu être lues.</translation>
    </message>
    <message>
        <source>withdraw Brantolo&apos;s access on the game&apos;s site to end it there.</source>
        <translation>retirez l&apos;accès de Brantolo sur le site du jeu pour y mettre fin.</translation>
    </message>
    <message>
        <source>No authorization was stored; there was nothing to forget.</source>
        <translation>Aucune autorisation n&apos;était enregistrée ; il n&apos;y avait rien à oublier.</translation>
    </message>
    <message>
        <source>The authorization was forgotten.</source>
        <translation>L&apos;autorisation a été oubliée.</translation>
    </message>
    <message>
        <source>The authorization was deleted here; the game service could not be reached to end it there.</source>
        <translation>L&apos;autorisation a été supprimée ici ; le service du jeu était injoignable pour y mettre fin.</translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service refused to end it: </source>
        <translation>L&apos;autorisation a été supprimée ici, mais le service du jeu a refusé d&apos;y mettre fin : </translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service gave no usable answer to ending it: </source>
        <translation>L&apos;autorisation a été supprimée ici, mais le service du jeu n&apos;a donné aucune réponse exploitable à sa fin : </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it; it was deleted here.</source>
        <translation>L&apos;autorisation enregistrée n&apos;a pas pu être lue, le service du jeu n&apos;a donc pas été prié d&apos;y mettre fin ; elle a été supprimée ici.</translation>
    </message>
    <message>
        <source>The game service ended the authorization. </source>
        <translation>Le service du jeu a mis fin à l&apos;autorisation. </translation>
    </message>
    <message>
        <source>The game service could not be reached to end the authorization. </source>
        <translation>Le service du jeu était injoignable pour mettre fin à l&apos;autorisation. </translation>
    </message>
    <message>
        <source>The game service refused to end the authorization. </source>
        <translation>Le service du jeu a refusé de mettre fin à l&apos;autorisation. </translation>
    </message>
    <message>
        <source>The game service gave no usable answer to ending the authorization. </source>
        <translation>Le service du jeu n&apos;a donné aucune réponse exploitable à la fin de l&apos;autorisation. </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it. </source>
        <translation>L&apos;autorisation enregistrée n&apos;a pas pu être lue, le service du jeu n&apos;a donc pas été prié d&apos;y mettre fin. </translation>
    </message>
    <message>
        <source>Logged in. Your team plays in no division at the moment, so no division id was filled in.</source>
        <translation>Connecté. Votre équipe ne joue actuellement dans aucune division, aucun ID de division n&apos;a donc été rempli.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance. Try again later.</source>
        <translation>Le service du jeu est en maintenance. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The game service refused to check the authorization: %1.</source>
        <translation>Le service du jeu a refusé de vérifier l&apos;autorisation : %1.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering. Try again later.</source>
        <translation>Le service du jeu ne répond pas. Réessayez plus tard.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message numerus="yes">
        <source>%1 out of %n player(s) were filtered.</source>
        <translation>
            <numerusform>Joueurs filtrés : %1 sur %n.</numerusform>
            <numerusform>Joueurs filtrés : %1 sur %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GridFile</name>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Saving %1 was cancelled</source>
        <translation>L&apos;enregistrement de %1 a été annulé</translation>
    </message>
    <message>
        <source>%1 was not written: a workbook sheet holds %2 rows, the grid has %3; save it as CSV</source>
        <translation>%1 n&apos;a pas été écrit : une feuille de classeur contient %2 lignes, le tableau en a %3 ; enregistrez-le en CSV</translation>
    </message>
    <message>
        <source>the workbook could not be started</source>
        <translation>le classeur n&apos;a pas pu être créé</translation>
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
        <translation>environ %1 s restantes</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>environ %1 min restantes</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>environ %1 h restantes</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>environ %1 h %2 min restantes</translation>
    </message>
    <message>
        <source>The service asked to wait %1; trying again at %2</source>
        <translation>Le service a demandé d&apos;attendre %1 ; nouvel essai à %2</translation>
    </message>
    <message>
        <source>Not answering: attempt %1 of %2 in %3</source>
        <translation>Pas de réponse : essai %1 sur %2 dans %3</translation>
    </message>
    <message>
        <source>Team %1 of %2</source>
        <translation>Équipe %1 sur %2</translation>
    </message>
    <message>
        <source>Division %1 of %2</source>
        <translation>Division %1 sur %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 answer(s) waiting to be tried again</source>
        <translation>
            <numerusform>%1 réponse en attente d&apos;un nouvel essai</numerusform>
            <numerusform>%1 réponses en attente d&apos;un nouvel essai</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>le jeu n&apos;accepte pas la connexion</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>le jeu n&apos;accepte pas l&apos;autorisation</translation>
    </message>
    <message>
        <source>the game asks for a supporter&apos;s account</source>
        <translation>le jeu exige un compte Supporter</translation>
    </message>
    <message>
        <source>the game does not let this user see these data</source>
        <translation>le jeu ne permet pas à cet utilisateur de voir ces données</translation>
    </message>
    <message>
        <source>this version of Brantolo asks for a file the service no longer offers</source>
        <translation>cette version de Brantolo demande un fichier que le service ne propose plus</translation>
    </message>
    <message>
        <source>the game knows no such team</source>
        <translation>le jeu ne connaît pas cette équipe</translation>
    </message>
    <message>
        <source>the game knows no such league</source>
        <translation>le jeu ne connaît pas ce pays</translation>
    </message>
    <message>
        <source>the game knows no such division</source>
        <translation>le jeu ne connaît pas cette division</translation>
    </message>
    <message>
        <source>the game&apos;s service is down for maintenance</source>
        <translation>le service du jeu est en maintenance</translation>
    </message>
    <message>
        <source>the game&apos;s service failed on its side</source>
        <translation>le service du jeu a rencontré une erreur de son côté</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation>
            <numerusform>%n division non importée</numerusform>
            <numerusform>%n divisions non importées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation>
            <numerusform>%n équipe non importée</numerusform>
            <numerusform>%n équipes non importées</numerusform>
        </translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo&apos;s authorization</source>
        <translation>Le jeu n&apos;accepte plus l&apos;autorisation de Brantolo</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>Le jeu n&apos;accepte plus la connexion</translation>
    </message>
    <message>
        <source>Log out, then press Login to authorize Brantolo anew.</source>
        <translation>Déconnectez-vous, puis cliquez sur Connexion pour autoriser à nouveau Brantolo.</translation>
    </message>
    <message>
        <source>Log out and log in again.</source>
        <translation>Déconnectez-vous et reconnectez-vous.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance</source>
        <translation>Le service du jeu est en maintenance</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering</source>
        <translation>Le service du jeu ne répond pas</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering (it asks to wait %1)</source>
        <translation>Le service du jeu ne répond pas (il demande d&apos;attendre %1)</translation>
    </message>
    <message>
        <source>%1: the import stopped. %2</source>
        <translation>%1 : l&apos;import s&apos;est arrêté. %2</translation>
    </message>
    <message>
        <source>%1: the import stopped, %2. %3</source>
        <translation>%1 : l&apos;import s&apos;est arrêté, %2. %3</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;), error %2</source>
        <translation>le jeu a refusé la requête (« %1 »), erreur %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>le jeu a refusé la requête, erreur %1</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;)</source>
        <translation>le jeu a refusé la requête (« %1 »)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>le jeu a refusé la requête</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation>
            <numerusform>%n équipe ajoutée</numerusform>
            <numerusform>%n équipes ajoutées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation>
            <numerusform>%n équipe était déjà dans la liste</numerusform>
            <numerusform>%n équipes étaient déjà dans la liste</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation>
            <numerusform>%n équipe n&apos;a pas pu être importée</numerusform>
            <numerusform>%n équipes n&apos;ont pas pu être importées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation>
            <numerusform>%n division n&apos;a pas pu être téléchargée</numerusform>
            <numerusform>%n divisions n&apos;ont pas pu être téléchargées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation>
            <numerusform>%n division n&apos;existe pas</numerusform>
            <numerusform>%n divisions n&apos;existent pas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation>
            <numerusform>%n équipe n&apos;existe pas</numerusform>
            <numerusform>%n équipes n&apos;existent pas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation>
            <numerusform>%n division</numerusform>
            <numerusform>%n divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation>
            <numerusform>%n équipe</numerusform>
            <numerusform>%n équipes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 refused: %3</source>
        <translation>Refus pour %1 et %2 : %3</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>Refus pour %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation>
            <numerusform>%n requête non relancée : le service demandait d&apos;attendre plus d&apos;une minute</numerusform>
            <numerusform>%n requêtes non relancées : le service demandait d&apos;attendre plus d&apos;une minute</numerusform>
        </translation>
    </message>
    <message>
        <source>the team is not owned by the connected user</source>
        <translation>l&apos;équipe n&apos;appartient pas à l&apos;utilisateur connecté</translation>
    </message>
</context>
<context>
    <name>ImportTally</name>
    <message numerus="yes">
        <source>Stopped: %1 of %2 team(s) imported; %3 left.</source>
        <translation>
            <numerusform>Arrêté : %1 sur %2 équipe importée ; reste %3.</numerusform>
            <numerusform>Arrêté : %1 sur %2 équipes importées ; reste %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %1 of %2 division(s) imported; %3 left.</source>
        <translation>
            <numerusform>Arrêté : %1 sur %2 division importée ; reste %3.</numerusform>
            <numerusform>Arrêté : %1 sur %2 divisions importées ; reste %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeagueLevels</name>
    <message>
        <source>%1 has only level 1</source>
        <translation>%1 n&apos;a que le niveau 1</translation>
    </message>
    <message>
        <source>%1 has levels 1 to %2</source>
        <translation>%1 a les niveaux 1 à %2</translation>
    </message>
    <message>
        <source>The level could not be read: %1; type one level, or two joined by &quot;-&quot;.</source>
        <translation>Le niveau n&apos;a pas pu être lu : %1 ; tapez un niveau, ou deux reliés par « - ».</translation>
    </message>
    <message>
        <source>The levels %1-%2 run backwards: %3; type the smaller number first.</source>
        <translation>Les niveaux %1-%2 sont à l&apos;envers : %3 ; tapez d&apos;abord le plus petit nombre.</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Le niveau %1</translation>
    </message>
    <message>
        <source>Levels %1-%2</source>
        <translation>Les niveaux %1-%2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 ne peut pas être importé : %2.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source> (error %1)</source>
        <translation> (erreur %1)</translation>
    </message>
</context>
<context>
    <name>LeagueWorld</name>
    <message>
        <source>This game service does not list its countries and levels.</source>
        <translation>Ce service du jeu ne donne pas la liste de ses pays et niveaux.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be downloaded.</source>
        <translation>La liste des pays du jeu n&apos;a pas pu être téléchargée.</translation>
    </message>
    <message>
        <source>The game refused its list of countries: %1.</source>
        <translation>Le jeu a refusé sa liste des pays : %1.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be read.</source>
        <translation>La liste des pays du jeu n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be downloaded.</source>
        <translation>Les niveaux de %1 n&apos;ont pas pu être téléchargés.</translation>
    </message>
    <message>
        <source>The game refused the levels of %1: %2.</source>
        <translation>Le jeu a refusé les niveaux de %1 : %2.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be read.</source>
        <translation>Les niveaux de %1 n&apos;ont pas pu être lus.</translation>
    </message>
    <message>
        <source>The game lists %1 levels of %2, though its list of countries counts %3; the %1 listed are used.</source>
        <translation>Le jeu liste %1 niveaux pour %2, alors que sa liste des pays en compte %3 ; les %1 listés sont utilisés.</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Login refused by the service.</source>
        <translation>Connexion refusée par le service.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the login.</source>
        <translation>Le service du jeu n&apos;a donné aucune réponse exploitable à la connexion.</translation>
    </message>
    <message>
        <source>Could not reach the game service.</source>
        <translation>Le service du jeu est injoignable.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Connecté, mais les données de votre équipe n&apos;ont pas pu être lues.</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Setting %1 is missing in %2: the application&apos;s key and secret are needed.</source>
        <translation>Le réglage %1 manque dans %2 : la clé et le secret de l&apos;application sont nécessaires.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 is not an http(s) address.</source>
        <translation>Le réglage %1 dans %2 n&apos;est pas une adresse http(s).</translation>
    </message>
    <message>
        <source>No settings file found at %1.</source>
        <translation>Aucun fichier de réglages trouvé dans %1.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 must be a whole number from %3 to %4; %5 is used.</source>
        <translation>Le réglage %1 dans %2 doit être un nombre entier de %3 à %4 ; %5 est utilisé.</translation>
    </message>
    <message>
        <source>Settings file %1 not found.</source>
        <translation>Fichier de réglages %1 introuvable.</translation>
    </message>
    <message>
        <source>Settings file %1 could not be read.</source>
        <translation>Le fichier de réglages %1 n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>Setting protocol in %1 is neither password nor oauth.</source>
        <translation>Le réglage protocol dans %1 n&apos;est ni password ni oauth.</translation>
    </message>
    <message>
        <source>Setting %1 is missing in %2.</source>
        <translation>Le réglage %1 manque dans %2.</translation>
    </message>
    <message>
        <source>Setting base_address in %1 is not an http(s)://host[:port] address.</source>
        <translation>Le réglage base_address dans %1 n&apos;est pas une adresse de la forme http(s)://host[:port].</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
</context>
<context>
    <name>TeamList</name>
    <message>
        <source>The team list %1 could not be read.</source>
        <translation>La liste d&apos;équipes %1 n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>No team list found at %1.</source>
        <translation>Aucune liste d&apos;équipes trouvée dans %1.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
</context>
<context>
    <name>TokenStore</name>
    <message>
        <source>Forget the authorization and log in again.</source>
        <translation>Oubliez l&apos;autorisation et reconnectez-vous.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring is locked or refused access, so %1. Unlock the keyring and try again.</source>
        <translation>Le trousseau du bureau est verrouillé ou a refusé l&apos;accès : %1. Déverrouillez le trousseau et réessayez.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring did not answer, so %1. Check that its secret service works and try again.</source>
        <translation>Le trousseau du bureau n&apos;a pas répondu : %1. Vérifiez que son secret service fonctionne et réessayez.</translation>
    </message>
    <message>
        <source>The stored authorization is a link, not a regular file, so it was not used. </source>
        <translation>L&apos;autorisation enregistrée est un lien, pas un fichier ordinaire, elle n&apos;a donc pas été utilisée. </translation>
    </message>
    <message>
        <source>The stored authorization file could not be opened (%1), so it was not used. </source>
        <translation>Le fichier de l&apos;autorisation enregistrée n&apos;a pas pu être ouvert (%1), il n&apos;a donc pas été utilisé. </translation>
    </message>
    <message>
        <source>The stored authorization is not a regular file, so it was not used. </source>
        <translation>L&apos;autorisation enregistrée n&apos;est pas un fichier ordinaire, elle n&apos;a donc pas été utilisée. </translation>
    </message>
    <message>
        <source>The stored authorization file belongs to another user, so it was not used. </source>
        <translation>Le fichier de l&apos;autorisation enregistrée appartient à un autre utilisateur, il n&apos;a donc pas été utilisé. </translation>
    </message>
    <message>
        <source>The stored authorization file can be read by other users, so it was not used. </source>
        <translation>Le fichier de l&apos;autorisation enregistrée est lisible par d&apos;autres utilisateurs, il n&apos;a donc pas été utilisé. </translation>
    </message>
    <message>
        <source>the stored authorization could not be read</source>
        <translation>l&apos;autorisation enregistrée n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source>the authorization could not be stored; the next login authorizes anew</source>
        <translation>l&apos;autorisation n&apos;a pas pu être enregistrée ; la prochaine connexion autorise à nouveau</translation>
    </message>
    <message>
        <source>The authorization could not be stored; the next login authorizes anew.</source>
        <translation>L&apos;autorisation n&apos;a pas pu être enregistrée ; la prochaine connexion autorise à nouveau.</translation>
    </message>
    <message>
        <source>the authorization kept there was not deleted</source>
        <translation>l&apos;autorisation qui y est gardée n&apos;a pas été supprimée</translation>
    </message>
    <message>
        <source>The stored authorization file could not be deleted (%1): delete %2 yourself.</source>
        <translation>Le fichier de l&apos;autorisation enregistrée n&apos;a pas pu être supprimé (%1) : supprimez %2 vous-même.</translation>
    </message>
</context>
<context>
    <name>WindowState</name>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 n&apos;est pas un texte</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered</source>
        <translation>%1 « %2 » n&apos;est pas proposé</translation>
    </message>
    <message>
        <source>the shown columns and their widths do not pair up</source>
        <translation>les colonnes affichées et leurs largeurs ne correspondent pas</translation>
    </message>
    <message>
        <source>column %1 does not exist</source>
        <translation>la colonne %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>the shown columns are not in column order</source>
        <translation>les colonnes affichées ne sont pas dans l&apos;ordre</translation>
    </message>
    <message>
        <source>column %1 has the width %2</source>
        <translation>la colonne %1 a la largeur %2</translation>
    </message>
    <message>
        <source>The layout kept in %1 was not used (%2); the window starts as it always does.</source>
        <translation>La disposition gardée dans %1 n&apos;a pas été utilisée (%2) ; la fenêtre s&apos;ouvre comme d&apos;habitude.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>il ne peut pas être lu</translation>
    </message>
    <message>
        <source>it is not of format version %1</source>
        <translation>il n&apos;est pas au format version %1</translation>
    </message>
    <message>
        <source>the sort order is unknown</source>
        <translation>l&apos;ordre de tri est inconnu</translation>
    </message>
    <message>
        <source>sorted is neither true nor false</source>
        <translation>sorted n&apos;est ni true ni false</translation>
    </message>
    <message>
        <source>a second column is chosen outside Group mode</source>
        <translation>une deuxième colonne est choisie hors du mode Grouper</translation>
    </message>
    <message>
        <source>country %1 is not a league id</source>
        <translation>country %1 n&apos;est pas l&apos;ID d&apos;un pays</translation>
    </message>
    <message>
        <source>the window&apos;s place is off any screen</source>
        <translation>la position de la fenêtre est hors de tout écran</translation>
    </message>
    <message>
        <source>The layout could not be kept in %1: %2</source>
        <translation>La disposition n&apos;a pas pu être gardée dans %1 : %2</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>son dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>il n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>il est vide</translation>
    </message>
</context>
<context>
    <name>brantolo::app::AuthorizationDialog</name>
    <message>
        <source>Authorize Brantolo</source>
        <translation>Autoriser Brantolo</translation>
    </message>
    <message>
        <source>Asking the game service for an authorization page...</source>
        <translation>Demande d&apos;une page d&apos;autorisation au service du jeu...</translation>
    </message>
    <message>
        <source>Authorization page address</source>
        <translation>Adresse de la page d&apos;autorisation</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copier l&apos;adresse</translation>
    </message>
    <message>
        <source>C&amp;ode:</source>
        <translation>C&amp;ode :</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Checking the code with the game service...</source>
        <translation>Vérification du code auprès du service du jeu...</translation>
    </message>
    <message>
        <source>Brantolo has opened the game&apos;s authorization page in your browser. Log in there if asked, allow Brantolo to read your data, and type the code the page shows below.

If no browser opened, open this address yourself:</source>
        <translation>Brantolo a ouvert la page d&apos;autorisation du jeu dans votre navigateur. Connectez-vous-y si on vous le demande, autorisez Brantolo à lire vos données, puis tapez ci-dessous le code affiché par la page.

Si aucun navigateur ne s&apos;est ouvert, ouvrez vous-même cette adresse :</translation>
    </message>
</context>
<context>
    <name>brantolo::app::frmMain</name>
    <message>
        <source>Players</source>
        <translation>Joueurs</translation>
    </message>
    <message>
        <source>Add division</source>
        <translation>Ajouter division</translation>
    </message>
    <message>
        <source>Add level</source>
        <translation>Ajouter niveau</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Équipes</translation>
    </message>
    <message>
        <source>Teams (%1)</source>
        <translation>Équipes (%1)</translation>
    </message>
    <message>
        <source>Players (%1)</source>
        <translation>Joueurs (%1)</translation>
    </message>
    <message>
        <source>Login/logout</source>
        <translation>Connexion/déconnexion</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Read-only password:</source>
        <translation>Mot de passe lecture :</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Connexion</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>&amp;Déconnexion</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grouper</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Col. :</translation>
    </message>
    <message>
        <source>Exp:</source>
        <translation>Op. :</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valeur :</translation>
    </message>
    <message>
        <source>&amp;Filter/Group</source>
        <translation>&amp;Filtrer/Grouper</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>&amp;Add division</source>
        <translation>&amp;Ajouter division</translation>
    </message>
    <message>
        <source>&amp;Add teamlist</source>
        <translation>Ajouter &amp;liste</translation>
    </message>
    <message>
        <source>&amp;Hide Group</source>
        <translation>&amp;Cacher groupe</translation>
    </message>
    <message>
        <source>&amp;Delete all</source>
        <translation>&amp;Tout effacer</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipboard</source>
        <translation>&amp;&gt;&gt; Copier</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipgroup</source>
        <translation>&amp;&gt;&gt; Groupe</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Read-only password</source>
        <translation>Mot de passe en lecture seule</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Mode des statistiques</translation>
    </message>
    <message>
        <source>Cols</source>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>Second column</source>
        <translation>Deuxième colonne</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Type to add</source>
        <translation>Quoi ajouter</translation>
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
        <translation>Classeur Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>A grid can be saved once the import has ended.</source>
        <translation>Un tableau peut être enregistré une fois l&apos;import terminé.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Enregistrement de %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) saved in %1.</source>
        <translation>
            <numerusform>%n ligne enregistrée dans %1.</numerusform>
            <numerusform>%n lignes enregistrées dans %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. An earlier file of that name is unchanged.</source>
        <translation>%1. Un fichier antérieur de ce nom reste inchangé.</translation>
    </message>
    <message>
        <source>The division id could not be read: type one id, or two ids joined by &quot;-&quot;.</source>
        <translation>L&apos;ID de division n&apos;a pas pu être lu : tapez un ID, ou deux ID reliés par « - ».</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Choose the country whose levels to import.</source>
        <translation>Choisissez le pays dont importer les niveaux.</translation>
    </message>
    <message>
        <source>&amp;Forget authorization</source>
        <translation>&amp;Oublier l&apos;autorisation</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <source>The data in the grid has been
copied to the clipboard.</source>
        <translation>Les données du tableau ont été
copiées dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>The last scan is back: %1 of %2</source>
        <translation>Le dernier scan est de retour : %1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 player(s)</source>
        <translation>
            <numerusform>%1 joueur</numerusform>
            <numerusform>%1 joueurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s)</source>
        <translation>
            <numerusform>%1 équipe</numerusform>
            <numerusform>%1 équipes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s) left</source>
        <translation>
            <numerusform>%1 équipe restante</numerusform>
            <numerusform>%1 équipes restantes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 division(s) left</source>
        <translation>
            <numerusform>%1 division restante</numerusform>
            <numerusform>%1 divisions restantes</numerusform>
        </translation>
    </message>
    <message>
        <source>C&amp;ountry:</source>
        <translation>&amp;Pays:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Niveau:</translation>
    </message>
</context>
<context>
    <name>brantolo::store</name>
    <message>
        <source>The kept scan could not be opened (%1)</source>
        <translation>Le scan gardé n&apos;a pas pu être ouvert (%1)</translation>
    </message>
    <message>
        <source>The kept scan was damaged</source>
        <translation>Le scan gardé était endommagé</translation>
    </message>
    <message>
        <source>The kept scan was written by another version of Brantolo</source>
        <translation>Le scan gardé a été écrit par une autre version de Brantolo</translation>
    </message>
    <message>
        <source>The file of the kept scan is not Brantolo&apos;s</source>
        <translation>Le fichier du scan gardé n&apos;est pas celui de Brantolo</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanFile</name>
    <message>
        <source>The scan is not kept: its folder cannot be made.</source>
        <translation>Le scan n&apos;est pas gardé : son dossier ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The scan is not kept: its folder cannot be written.</source>
        <translation>Le scan n&apos;est pas gardé : son dossier n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>Another Brantolo is running and keeps the scan; this one does not keep it.</source>
        <translation>Un autre Brantolo est lancé et garde le scan ; celui-ci ne le garde pas.</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>pas un fichier</translation>
    </message>
    <message>
        <source>The scan is not kept: its file cannot be written.</source>
        <translation>Le scan n&apos;est pas gardé : son fichier ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>le fichier ne peut pas être écrit</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>le fichier est endommagé</translation>
    </message>
    <message>
        <source>the disk refused a write</source>
        <translation>le disque a refusé une écriture</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>%1, and it cannot be set aside; the scan is not kept.</source>
        <translation>%1, et il ne peut pas être mis de côté ; le scan n&apos;est pas gardé.</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2, and a new one cannot be made: %3</source>
        <translation>%1 ; il a été mis de côté sous le nom %2, et un nouveau ne peut pas être créé : %3</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2 and a new one begun.</source>
        <translation>%1 ; il a été mis de côté sous le nom %2 et un nouveau a été commencé.</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanKeeper</name>
    <message>
        <source>The scan can no longer be kept (%1); it goes on here, and Save as… still works.</source>
        <translation>Le scan ne peut plus être gardé (%1) ; il continue ici, et Enregistrer sous… fonctionne toujours.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Télécharge des divisions entières du jeu de gestion de football dans un seul tableau de joueurs.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Démarre, affiche la fenêtre et quitte aussitôt (vérifie qu&apos;une installation fonctionne).</translation>
    </message>
</context>
</TS>
