<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ClassMenusQML</name>
    <message>
        <source>North</source>
        <translation>Nord</translation>
    </message>
    <message>
        <source>South</source>
        <translation>Sud</translation>
    </message>
    <message>
        <source>West</source>
        <translation>Ouest</translation>
    </message>
    <message>
        <source>East</source>
        <translation>Est</translation>
    </message>
    <message>
        <source>&lt;a href=&apos;https://www.orvalon3.org/docs/en&apos;&gt;Please, consult the&lt;br&gt;online documentation.&lt;/a&gt;</source>
        <translation>&lt;a href=&apos;https://www.orvalon3.org/docs/fr&apos;&gt;Veuillez consulter la&lt;br&gt;documentation en ligne.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&apos;%1&apos;&gt;Please, consult the&lt;br&gt;documentation.&lt;/a&gt;</source>
        <translation>&lt;a href=&apos;%1&apos;&gt;Veuillez consulter la&lt;br&gt;documentation.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;News&lt;/h1&gt;&lt;br&gt;</source>
        <translation>&lt;h1&gt;Actualités&lt;/h1&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Nothing to see today&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Rien à voir aujourd&apos;hui&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;the ephemeris of the day&lt;/h1&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;h1&gt;Le ciel du jour&lt;/h1&gt;&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>The program must activate the &apos;virtual reality&apos; mode. Do you want to continue ?</source>
        <translation>Le programme doit activer le mode « réalité virtuelle ». Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>%1&lt;br&gt;&lt;br&gt;Space used by the modules on the storage unit: %2 MB.</source>
        <translation>%1&lt;br&gt;&lt;br&gt;Espace occupé par les modules sur l&apos;unité de stockage : %2 Mo.</translation>
    </message>
    <message>
        <source>Invalid email address</source>
        <translation>Adresse e-mail invalide</translation>
    </message>
    <message>
        <source>The report is being sent...</source>
        <translation>Le rapport est en cours d&apos;envoi...</translation>
    </message>
    <message>
        <source>The report could not be sent.</source>
        <translation>Le rapport n&apos;a pas pu être envoyé.</translation>
    </message>
    <message>
        <source>No sky-survey server is configured. To add one, write it into the file %1 as the lines at the top of that file say, then start the program again.</source>
        <translation>Aucun serveur d&apos;images du ciel n&apos;est configuré. Pour en ajouter un, écrivez-le dans le fichier %1 comme l&apos;indiquent les lignes en tête de ce fichier, puis relancez le programme.</translation>
    </message>
</context>
<context>
    <name>ConfigObjectList</name>
    <message>
        <source>Find an object:</source>
        <translation>Rechercher un objet :</translation>
    </message>
    <message>
        <source>Objects to display:</source>
        <translation>Objets à afficher :</translation>
    </message>
</context>
<context>
    <name>CrashReport</name>
    <message>
        <source>Orvalon 3</source>
        <translation>Orvalon 3</translation>
    </message>
    <message>
        <source>Orvalon3 did not finish properly during your last session.</source>
        <translation>Orvalon3 ne s&apos;est pas terminé correctement lors de votre dernière session.</translation>
    </message>
    <message>
        <source>May a short crash report be sent to help us correct the fault?

It contains: the version and build number, the processor architecture, the device model, the system version, the time of the last normal redraw and the last 140 lines of the log.
It contains no name, no address, no location and no list of your files. Reports are kept for 90 days.</source>
        <translation>Pouvons-nous envoyer un court rapport d&apos;incident pour nous aider à corriger le défaut ?

Il contient : la version et le numéro de build, l&apos;architecture du processeur, le modèle de l&apos;appareil, la version du système, l&apos;heure du dernier affichage normal et les 140 dernières lignes du journal.
Il ne contient ni nom, ni adresse, ni position, ni liste de vos fichiers. Les rapports sont conservés 90 jours.</translation>
    </message>
    <message>
        <source>Send the report</source>
        <translation>Envoyer le rapport</translation>
    </message>
    <message>
        <source>Not this time</source>
        <translation>Pas cette fois</translation>
    </message>
    <message>
        <source>Never ask again</source>
        <translation>Ne plus demander</translation>
    </message>
</context>
<context>
    <name>Internet</name>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>Impossible d&apos;enregistrer le fichier %1 : %2.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Download</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>%1 %2 %3 m</source>
        <translation>%1 %2 %3 m</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>%1 %2 %3 km</source>
        <translation>%1 %2 %3 km</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>%1 %2 %3 AU</source>
        <translation>%1 %2 %3 UA</translation>
    </message>
    <message>
        <source>%1 AU</source>
        <translation>%1 UA</translation>
    </message>
    <message>
        <source>%1 %2 %3 ly</source>
        <translation>%1 %2 %3 al</translation>
    </message>
    <message>
        <source>%1 ly</source>
        <translation>%1 al</translation>
    </message>
    <message>
        <source>%1 %2 %3 pc</source>
        <translation>%1 %2 %3 pc</translation>
    </message>
    <message>
        <source>%1 pc</source>
        <translation>%1 pc</translation>
    </message>
    <message>
        <source>%1 %2 %3 Mpc</source>
        <translation>%1 %2 %3 Mpc</translation>
    </message>
    <message>
        <source>%1 Mpc</source>
        <translation>%1 Mpc</translation>
    </message>
    <message>
        <source>%1h %2m %3s</source>
        <translation>%1h %2m %3s</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation>%1h %2m</translation>
    </message>
    <message>
        <source>%1h</source>
        <translation>%1h</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1h </source>
        <translation>%1h </translation>
    </message>
    <message>
        <source>%1m </source>
        <translation>%1m </translation>
    </message>
    <message>
        <source>%1s</source>
        <translation>%1s</translation>
    </message>
    <message>
        <source>Andromeda</source>
        <translation>Andromède</translation>
    </message>
    <message>
        <source>AndromedaGenitif</source>
        <translation>d&apos;Andromède</translation>
    </message>
    <message>
        <source>Air Pump</source>
        <translation>Machine pneumatique</translation>
    </message>
    <message>
        <source>Air PumpGenitif</source>
        <translation>de la Machine pneumatique</translation>
    </message>
    <message>
        <source>Bird of Paradise</source>
        <translation>Oiseau de paradis</translation>
    </message>
    <message>
        <source>Bird of ParadiseGenitif</source>
        <translation>de l&apos;Oiseau de paradis</translation>
    </message>
    <message>
        <source>Eagle</source>
        <translation>Aigle</translation>
    </message>
    <message>
        <source>EagleGenitif</source>
        <translation>de l&apos;Aigle</translation>
    </message>
    <message>
        <source>Water Carrier</source>
        <translation>Verseau</translation>
    </message>
    <message>
        <source>Water CarrierGenitif</source>
        <translation>du Verseau</translation>
    </message>
    <message>
        <source>Ram</source>
        <translation>Bélier</translation>
    </message>
    <message>
        <source>RamGenitif</source>
        <translation>du Bélier</translation>
    </message>
    <message>
        <source>Altar</source>
        <translation>Autel</translation>
    </message>
    <message>
        <source>AltarGenitif</source>
        <translation>de l&apos;Autel</translation>
    </message>
    <message>
        <source>Charioteer</source>
        <translation>Cocher</translation>
    </message>
    <message>
        <source>CharioteerGenitif</source>
        <translation>du Cocher</translation>
    </message>
    <message>
        <source>Bear Driver</source>
        <translation>Bouvier</translation>
    </message>
    <message>
        <source>Bear DriverGenitif</source>
        <translation>du Bouvier</translation>
    </message>
    <message>
        <source>Chisel</source>
        <translation>Burin</translation>
    </message>
    <message>
        <source>ChiselGenitif</source>
        <translation>du Burin</translation>
    </message>
    <message>
        <source>Giraffe</source>
        <translation>Girafe</translation>
    </message>
    <message>
        <source>GiraffeGenitif</source>
        <translation>de la Girafe</translation>
    </message>
    <message>
        <source>Sea Goat</source>
        <translation>Capricorne</translation>
    </message>
    <message>
        <source>Sea GoatGenitif</source>
        <translation>du Capricorne</translation>
    </message>
    <message>
        <source>Keel</source>
        <translation>Carène</translation>
    </message>
    <message>
        <source>KeelGenitif</source>
        <translation>de la Carène</translation>
    </message>
    <message>
        <source>Cassiopeia</source>
        <translation>Cassiopée</translation>
    </message>
    <message>
        <source>CassiopeiaGenitif</source>
        <translation>de Cassiopée</translation>
    </message>
    <message>
        <source>Centaure</source>
        <translation>Centaure</translation>
    </message>
    <message>
        <source>CentaureGenitif</source>
        <translation>du Centaure</translation>
    </message>
    <message>
        <source>Cepheus</source>
        <translation>Céphée</translation>
    </message>
    <message>
        <source>CepheusGenitif</source>
        <translation>de Céphée</translation>
    </message>
    <message>
        <source>Whale</source>
        <translation>Baleine</translation>
    </message>
    <message>
        <source>WhaleGenitif</source>
        <translation>de la Baleine</translation>
    </message>
    <message>
        <source>Chameleon</source>
        <translation>Caméléon</translation>
    </message>
    <message>
        <source>ChameleonGenitif</source>
        <translation>du Caméléon</translation>
    </message>
    <message>
        <source>Compasses</source>
        <translation>Compas</translation>
    </message>
    <message>
        <source>CompassesGenitif</source>
        <translation>du Compas</translation>
    </message>
    <message>
        <source>Big Dog</source>
        <translation>Grand Chien</translation>
    </message>
    <message>
        <source>Big DogGenitif</source>
        <translation>du Grand Chien</translation>
    </message>
    <message>
        <source>Little Dog</source>
        <translation>Petit Chien</translation>
    </message>
    <message>
        <source>Little DogGenitif</source>
        <translation>du Petit Chien</translation>
    </message>
    <message>
        <source>Crab</source>
        <translation>Cancer</translation>
    </message>
    <message>
        <source>CrabGenitif</source>
        <translation>du Cancer</translation>
    </message>
    <message>
        <source>Dove</source>
        <translation>Colombe</translation>
    </message>
    <message>
        <source>DoveGenitif</source>
        <translation>de la Colombe</translation>
    </message>
    <message>
        <source>Berenice&apos;s Hair</source>
        <translation>Chevelure de Bérénice</translation>
    </message>
    <message>
        <source>Berenice&apos;s HairGenitif</source>
        <translation>de la Chevelure de Bérénice</translation>
    </message>
    <message>
        <source>Southern Crown</source>
        <translation>Couronne australe</translation>
    </message>
    <message>
        <source>Southern CrownGenitif</source>
        <translation>de la Couronne australe</translation>
    </message>
    <message>
        <source>Northern Crown</source>
        <translation>Couronne boréale</translation>
    </message>
    <message>
        <source>Northern CrownGenitif</source>
        <translation>de la Couronne boréale</translation>
    </message>
    <message>
        <source>Cup</source>
        <translation>Coupe</translation>
    </message>
    <message>
        <source>CupGenitif</source>
        <translation>de la Coupe</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Croix du Sud</translation>
    </message>
    <message>
        <source>CrossGenitif</source>
        <translation>de la Croix du Sud</translation>
    </message>
    <message>
        <source>Crow</source>
        <translation>Corbeau</translation>
    </message>
    <message>
        <source>CrowGenitif</source>
        <translation>du Corbeau</translation>
    </message>
    <message>
        <source>Hunting Dog</source>
        <translation>Chiens de chasse</translation>
    </message>
    <message>
        <source>Hunting DogGenitif</source>
        <translation>des Chiens de chasse</translation>
    </message>
    <message>
        <source>Swan</source>
        <translation>Cygne</translation>
    </message>
    <message>
        <source>SwanGenitif</source>
        <translation>du Cygne</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>Dauphin</translation>
    </message>
    <message>
        <source>DolphinGenitif</source>
        <translation>du Dauphin</translation>
    </message>
    <message>
        <source>Goldfish</source>
        <translation>Dorade</translation>
    </message>
    <message>
        <source>GoldfishGenitif</source>
        <translation>de la Dorade</translation>
    </message>
    <message>
        <source>Dragon</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>DragonGenitif</source>
        <translation>du Dragon</translation>
    </message>
    <message>
        <source>Foal</source>
        <translation>Petit Cheval</translation>
    </message>
    <message>
        <source>FoalGenitif</source>
        <translation>du Petit Cheval</translation>
    </message>
    <message>
        <source>River Eridanus</source>
        <translation>Éridan</translation>
    </message>
    <message>
        <source>River EridanusGenitif</source>
        <translation>de l&apos;Éridan</translation>
    </message>
    <message>
        <source>Furnace</source>
        <translation>Fourneau</translation>
    </message>
    <message>
        <source>FurnaceGenitif</source>
        <translation>du Fourneau</translation>
    </message>
    <message>
        <source>Twins</source>
        <translation>Gémeaux</translation>
    </message>
    <message>
        <source>TwinsGenitif</source>
        <translation>des Gémeaux</translation>
    </message>
    <message>
        <source>Crane</source>
        <translation>Grue</translation>
    </message>
    <message>
        <source>CraneGenitif</source>
        <translation>de la Grue</translation>
    </message>
    <message>
        <source>Hercules</source>
        <translation>Hercule</translation>
    </message>
    <message>
        <source>HerculesGenitif</source>
        <translation>d&apos;Hercule</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
    </message>
    <message>
        <source>ClockGenitif</source>
        <translation>de l&apos;Horloge</translation>
    </message>
    <message>
        <source>Sea Monster</source>
        <translation>Hydre</translation>
    </message>
    <message>
        <source>Sea MonsterGenitif</source>
        <translation>de l&apos;Hydre</translation>
    </message>
    <message>
        <source>Water Snake</source>
        <translation>Hydre mâle</translation>
    </message>
    <message>
        <source>Water SnakeGenitif</source>
        <translation>de l&apos;Hydre mâle</translation>
    </message>
    <message>
        <source>Indian</source>
        <translation>Indien</translation>
    </message>
    <message>
        <source>IndianGenitif</source>
        <translation>de l&apos;Indien</translation>
    </message>
    <message>
        <source>Lizard</source>
        <translation>Lézard</translation>
    </message>
    <message>
        <source>LizardGenitif</source>
        <translation>du Lézard</translation>
    </message>
    <message>
        <source>Lion</source>
        <translation>Lion</translation>
    </message>
    <message>
        <source>LionGenitif</source>
        <translation>du Lion</translation>
    </message>
    <message>
        <source>Hare</source>
        <translation>Lièvre</translation>
    </message>
    <message>
        <source>HareGenitif</source>
        <translation>du Lièvre</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>ScalesGenitif</source>
        <translation>de la Balance</translation>
    </message>
    <message>
        <source>Little Lion</source>
        <translation>Petit Lion</translation>
    </message>
    <message>
        <source>Little LionGenitif</source>
        <translation>du Petit Lion</translation>
    </message>
    <message>
        <source>Wolf</source>
        <translation>Loup</translation>
    </message>
    <message>
        <source>WolfGenitif</source>
        <translation>du Loup</translation>
    </message>
    <message>
        <source>Lynx</source>
        <translation>Lynx</translation>
    </message>
    <message>
        <source>LynxGenitif</source>
        <translation>du Lynx</translation>
    </message>
    <message>
        <source>Lyre</source>
        <translation>Lyre</translation>
    </message>
    <message>
        <source>LyreGenitif</source>
        <translation>de la Lyre</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>TableGenitif</source>
        <translation>de la Table</translation>
    </message>
    <message>
        <source>Microscope</source>
        <translation>Microscope</translation>
    </message>
    <message>
        <source>MicroscopeGenitif</source>
        <translation>du Microscope</translation>
    </message>
    <message>
        <source>Unicorn</source>
        <translation>Licorne</translation>
    </message>
    <message>
        <source>UnicornGenitif</source>
        <translation>de la Licorne</translation>
    </message>
    <message>
        <source>Fly</source>
        <translation>Mouche</translation>
    </message>
    <message>
        <source>FlyGenitif</source>
        <translation>de la Mouche</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Règle</translation>
    </message>
    <message>
        <source>RuleGenitif</source>
        <translation>de la Règle</translation>
    </message>
    <message>
        <source>Octant</source>
        <translation>Octant</translation>
    </message>
    <message>
        <source>OctantGenitif</source>
        <translation>de l&apos;Octant</translation>
    </message>
    <message>
        <source>Serpent Bearer</source>
        <translation>Ophiuchus</translation>
    </message>
    <message>
        <source>Serpent BearerGenitif</source>
        <translation>d&apos;Ophiuchus</translation>
    </message>
    <message>
        <source>Hunter</source>
        <translation>Orion</translation>
    </message>
    <message>
        <source>HunterGenitif</source>
        <translation>d&apos;Orion</translation>
    </message>
    <message>
        <source>Peacock</source>
        <translation>Paon</translation>
    </message>
    <message>
        <source>PeacockGenitif</source>
        <translation>du Paon</translation>
    </message>
    <message>
        <source>Pegasus</source>
        <translation>Pégase</translation>
    </message>
    <message>
        <source>PegasusGenitif</source>
        <translation>de Pégase</translation>
    </message>
    <message>
        <source>Perseus</source>
        <translation>Persée</translation>
    </message>
    <message>
        <source>PerseusGenitif</source>
        <translation>de Persée</translation>
    </message>
    <message>
        <source>Phoenix</source>
        <translation>Phénix</translation>
    </message>
    <message>
        <source>PhoenixGenitif</source>
        <translation>du Phénix</translation>
    </message>
    <message>
        <source>Easel</source>
        <translation>Peintre</translation>
    </message>
    <message>
        <source>EaselGenitif</source>
        <translation>du Peintre</translation>
    </message>
    <message>
        <source>Southern Fish</source>
        <translation>Poisson austral</translation>
    </message>
    <message>
        <source>Southern FishGenitif</source>
        <translation>du Poisson austral</translation>
    </message>
    <message>
        <source>Fishes</source>
        <translation>Poissons</translation>
    </message>
    <message>
        <source>FishesGenitif</source>
        <translation>des Poissons</translation>
    </message>
    <message>
        <source>Poop</source>
        <translation>Poupe</translation>
    </message>
    <message>
        <source>PoopGenitif</source>
        <translation>de la Poupe</translation>
    </message>
    <message>
        <source>Compass Box</source>
        <translation>Boussole</translation>
    </message>
    <message>
        <source>Compass BoxGenitif</source>
        <translation>de la Boussole</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Réticule</translation>
    </message>
    <message>
        <source>NetGenitif</source>
        <translation>du Réticule</translation>
    </message>
    <message>
        <source>Sculptor</source>
        <translation>Sculpteur</translation>
    </message>
    <message>
        <source>SculptorGenitif</source>
        <translation>du Sculpteur</translation>
    </message>
    <message>
        <source>Scorpion</source>
        <translation>Scorpion</translation>
    </message>
    <message>
        <source>ScorpionGenitif</source>
        <translation>du Scorpion</translation>
    </message>
    <message>
        <source>Shield</source>
        <translation>Écu de Sobieski</translation>
    </message>
    <message>
        <source>ShieldGenitif</source>
        <translation>de l&apos;Écu de Sobieski</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation>Serpent</translation>
    </message>
    <message>
        <source>SnakeGenitif</source>
        <translation>du Serpent</translation>
    </message>
    <message>
        <source>Sextant</source>
        <translation>Sextant</translation>
    </message>
    <message>
        <source>SextantGenitif</source>
        <translation>du Sextant</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>ArrowGenitif</source>
        <translation>de la Flèche</translation>
    </message>
    <message>
        <source>Archer</source>
        <translation>Sagittaire</translation>
    </message>
    <message>
        <source>ArcherGenitif</source>
        <translation>du Sagittaire</translation>
    </message>
    <message>
        <source>Bull</source>
        <translation>Taureau</translation>
    </message>
    <message>
        <source>BullGenitif</source>
        <translation>du Taureau</translation>
    </message>
    <message>
        <source>Telescope</source>
        <translation>Télescope</translation>
    </message>
    <message>
        <source>TelescopeGenitif</source>
        <translation>du Télescope</translation>
    </message>
    <message>
        <source>Southern Triangle</source>
        <translation>Triangle austral</translation>
    </message>
    <message>
        <source>Southern TriangleGenitif</source>
        <translation>du Triangle austral</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>TriangleGenitif</source>
        <translation>du Triangle</translation>
    </message>
    <message>
        <source>Toucan</source>
        <translation>Toucan</translation>
    </message>
    <message>
        <source>ToucanGenitif</source>
        <translation>du Toucan</translation>
    </message>
    <message>
        <source>Great Bear</source>
        <translation>Grande Ourse</translation>
    </message>
    <message>
        <source>Great BearGenitif</source>
        <translation>de la Grande Ourse</translation>
    </message>
    <message>
        <source>Little Bear</source>
        <translation>Petite Ourse</translation>
    </message>
    <message>
        <source>Little BearGenitif</source>
        <translation>de la Petite Ourse</translation>
    </message>
    <message>
        <source>Sails</source>
        <translation>Voiles</translation>
    </message>
    <message>
        <source>SailsGenitif</source>
        <translation>des Voiles</translation>
    </message>
    <message>
        <source>Virgin</source>
        <translation>Vierge</translation>
    </message>
    <message>
        <source>VirginGenitif</source>
        <translation>de la Vierge</translation>
    </message>
    <message>
        <source>Flying Fish</source>
        <translation>Poisson volant</translation>
    </message>
    <message>
        <source>Flying FishGenitif</source>
        <translation>du Poisson volant</translation>
    </message>
    <message>
        <source>Fox</source>
        <translation>Petit Renard</translation>
    </message>
    <message>
        <source>FoxGenitif</source>
        <translation>du Petit Renard</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Bêta</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Epsilon</source>
        <translation>Epsilon</translation>
    </message>
    <message>
        <source>Zeta</source>
        <translation>Zêta</translation>
    </message>
    <message>
        <source>Eta</source>
        <translation>Êta</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>Thêta</translation>
    </message>
    <message>
        <source>Iota</source>
        <translation>Iota</translation>
    </message>
    <message>
        <source>Kappa</source>
        <translation>Kappa</translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation>Lambda</translation>
    </message>
    <message>
        <source>Mu</source>
        <translation>Mu</translation>
    </message>
    <message>
        <source>Nu</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>Xi</source>
        <translation>Xi</translation>
    </message>
    <message>
        <source>Omicron</source>
        <translation>Omicron</translation>
    </message>
    <message>
        <source>Pi</source>
        <translation>Pi</translation>
    </message>
    <message>
        <source>Rho</source>
        <translation>Rhô</translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation>Sigma</translation>
    </message>
    <message>
        <source>Tau</source>
        <translation>Tau</translation>
    </message>
    <message>
        <source>Upsilon</source>
        <translation>Upsilon</translation>
    </message>
    <message>
        <source>Phi</source>
        <translation>Phi</translation>
    </message>
    <message>
        <source>Khi</source>
        <translation>Khi</translation>
    </message>
    <message>
        <source>Psi</source>
        <translation>Psi</translation>
    </message>
    <message>
        <source>Omega</source>
        <translation>Oméga</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Mercury</source>
        <translation>Mercure</translation>
    </message>
    <message>
        <source>Venus</source>
        <translation>Vénus</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Jupiter</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Saturn</source>
        <translation>Saturne</translation>
    </message>
    <message>
        <source>Uranus</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Neptune</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Pluto</source>
        <translation>Pluton</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>Io</source>
        <translation>Io</translation>
    </message>
    <message>
        <source>Europa</source>
        <translation>Europe</translation>
    </message>
    <message>
        <source>Ganymede</source>
        <translation>Ganymède</translation>
    </message>
    <message>
        <source>Callisto</source>
        <translation>Callisto</translation>
    </message>
    <message>
        <source>Galileo</source>
        <translation>Galilée</translation>
    </message>
    <message>
        <source>Phobos</source>
        <translation>Phobos</translation>
    </message>
    <message>
        <source>Deimos</source>
        <translation>Déimos</translation>
    </message>
    <message>
        <source>Mimas</source>
        <translation>Mimas</translation>
    </message>
    <message>
        <source>Titan</source>
        <translation>Titan</translation>
    </message>
    <message>
        <source>Enceladus</source>
        <translation>Encelade</translation>
    </message>
    <message>
        <source>Tethys</source>
        <translation>Téthys</translation>
    </message>
    <message>
        <source>Dione</source>
        <translation>Dioné</translation>
    </message>
    <message>
        <source>Rhea</source>
        <translation>Rhéa</translation>
    </message>
    <message>
        <source>Hyperion</source>
        <translation>Hypérion</translation>
    </message>
    <message>
        <source>Iapetus</source>
        <translation>Japet</translation>
    </message>
    <message>
        <source>Phoebe</source>
        <translation>Phœbé</translation>
    </message>
    <message>
        <source>Miranda</source>
        <translation>Miranda</translation>
    </message>
    <message>
        <source>Ariel</source>
        <translation>Ariel</translation>
    </message>
    <message>
        <source>Umbriel</source>
        <translation>Umbriel</translation>
    </message>
    <message>
        <source>Titania</source>
        <translation>Titania</translation>
    </message>
    <message>
        <source>Oberon</source>
        <translation>Obéron</translation>
    </message>
    <message>
        <source>Protee</source>
        <translation>Protée</translation>
    </message>
    <message>
        <source>Triton</source>
        <translation>Triton</translation>
    </message>
    <message>
        <source>Nereide</source>
        <translation>Néréide</translation>
    </message>
    <message>
        <source>Charon</source>
        <translation>Charon</translation>
    </message>
    <message>
        <source>Calypso</source>
        <translation>Calypso</translation>
    </message>
    <message>
        <source>Helene</source>
        <translation>Hélène</translation>
    </message>
    <message>
        <source>Telesto</source>
        <translation>Télesto</translation>
    </message>
    <message>
        <source>Sun_alt</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Mercury_alt</source>
        <translation>Mercure</translation>
    </message>
    <message>
        <source>Venus_alt</source>
        <translation>Vénus</translation>
    </message>
    <message>
        <source>Earth_alt</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Mars_alt</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Jupiter_alt</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Saturn_alt</source>
        <translation>Saturne</translation>
    </message>
    <message>
        <source>Uranus_alt</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Neptune_alt</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Pluto_alt</source>
        <translation>Pluton</translation>
    </message>
    <message>
        <source>Moon_alt</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Lu</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Je</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Ve</translation>
    </message>
    <message>
        <source>january</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>february</source>
        <translation>février</translation>
    </message>
    <message>
        <source>march</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>april</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>may</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>june</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>july</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>august</source>
        <translation>août</translation>
    </message>
    <message>
        <source>september</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>october</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>november</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>december</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>january_alt</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>february_alt</source>
        <translation>février</translation>
    </message>
    <message>
        <source>march_alt</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>april_alt</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>may_alt</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>june_alt</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>july_alt</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>august_alt</source>
        <translation>août</translation>
    </message>
    <message>
        <source>september_alt</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>october_alt</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>november_alt</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>december_alt</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>Acamar</source>
        <translation>Acamar</translation>
    </message>
    <message>
        <source>Achenar</source>
        <translation>Achernar</translation>
    </message>
    <message>
        <source>Achird</source>
        <translation>Achird</translation>
    </message>
    <message>
        <source>Acrux</source>
        <translation>Acrux</translation>
    </message>
    <message>
        <source>Acubens</source>
        <translation>Acubens</translation>
    </message>
    <message>
        <source>Adara</source>
        <translation>Adara</translation>
    </message>
    <message>
        <source>Adhafera</source>
        <translation>Adhafera</translation>
    </message>
    <message>
        <source>Adhil</source>
        <translation>Adhil</translation>
    </message>
    <message>
        <source>Agena</source>
        <translation>Agena</translation>
    </message>
    <message>
        <source>Ain al Rami</source>
        <translation>Ain al Rami</translation>
    </message>
    <message>
        <source>Ain</source>
        <translation>Ain</translation>
    </message>
    <message>
        <source>Al Anz</source>
        <translation>Al Anz</translation>
    </message>
    <message>
        <source>Al Kalb al Rai</source>
        <translation>Al Kalb al Rai</translation>
    </message>
    <message>
        <source>Minchir</source>
        <translation>Minchir</translation>
    </message>
    <message>
        <source>Minkhir al-Asad</source>
        <translation>Minkhir al-Asad</translation>
    </message>
    <message>
        <source>Aladfar</source>
        <translation>Aladfar</translation>
    </message>
    <message>
        <source>Alathfar</source>
        <translation>Alathfar</translation>
    </message>
    <message>
        <source>Albaldah</source>
        <translation>Albaldah</translation>
    </message>
    <message>
        <source>Albali</source>
        <translation>Albali</translation>
    </message>
    <message>
        <source>Albireo</source>
        <translation>Albireo</translation>
    </message>
    <message>
        <source>Alchiba</source>
        <translation>Alchiba</translation>
    </message>
    <message>
        <source>Alcor</source>
        <translation>Alcor</translation>
    </message>
    <message>
        <source>Alcyone</source>
        <translation>Alcyone</translation>
    </message>
    <message>
        <source>Aldebaran</source>
        <translation>Aldébaran</translation>
    </message>
    <message>
        <source>Alderamin</source>
        <translation>Alderamin</translation>
    </message>
    <message>
        <source>Aldhibah</source>
        <translation>Aldhibah</translation>
    </message>
    <message>
        <source>Alfecca Meridiana</source>
        <translation>Alfecca Meridiana</translation>
    </message>
    <message>
        <source>Alfirk</source>
        <translation>Alfirk</translation>
    </message>
    <message>
        <source>Algenib</source>
        <translation>Algenib</translation>
    </message>
    <message>
        <source>Algieba</source>
        <translation>Algieba</translation>
    </message>
    <message>
        <source>Algol</source>
        <translation>Algol</translation>
    </message>
    <message>
        <source>Algorab</source>
        <translation>Algorab</translation>
    </message>
    <message>
        <source>Alhena</source>
        <translation>Alhena</translation>
    </message>
    <message>
        <source>Alioth</source>
        <translation>Alioth</translation>
    </message>
    <message>
        <source>Alkaid</source>
        <translation>Alkaid</translation>
    </message>
    <message>
        <source>Alkalurops</source>
        <translation>Alkalurops</translation>
    </message>
    <message>
        <source>Alkes</source>
        <translation>Alkes</translation>
    </message>
    <message>
        <source>Alkurhah</source>
        <translation>Alkurhah</translation>
    </message>
    <message>
        <source>Almach</source>
        <translation>Almach</translation>
    </message>
    <message>
        <source>Alnair</source>
        <translation>Alnair</translation>
    </message>
    <message>
        <source>Elnath</source>
        <translation>Elnath</translation>
    </message>
    <message>
        <source>Alnilam</source>
        <translation>Alnilam</translation>
    </message>
    <message>
        <source>Alnitak</source>
        <translation>Alnitak</translation>
    </message>
    <message>
        <source>Alniyat</source>
        <translation>Alniyat</translation>
    </message>
    <message>
        <source>Alphard</source>
        <translation>Alphard</translation>
    </message>
    <message>
        <source>Alphecca</source>
        <translation>Alphecca</translation>
    </message>
    <message>
        <source>Alpheratz</source>
        <translation>Alpheratz</translation>
    </message>
    <message>
        <source>Alrai</source>
        <translation>Alrai</translation>
    </message>
    <message>
        <source>Alrescha</source>
        <translation>Alrescha</translation>
    </message>
    <message>
        <source>Alsafi</source>
        <translation>Alsafi</translation>
    </message>
    <message>
        <source>Alsciaukat</source>
        <translation>Alsciaukat</translation>
    </message>
    <message>
        <source>Alshain</source>
        <translation>Alshain</translation>
    </message>
    <message>
        <source>Alshat</source>
        <translation>Alshat</translation>
    </message>
    <message>
        <source>Suhail</source>
        <translation>Suhail</translation>
    </message>
    <message>
        <source>Altair</source>
        <translation>Altaïr</translation>
    </message>
    <message>
        <source>Altarf</source>
        <translation>Altarf</translation>
    </message>
    <message>
        <source>Alterf</source>
        <translation>Alterf</translation>
    </message>
    <message>
        <source>Aludra</source>
        <translation>Aludra</translation>
    </message>
    <message>
        <source>Alula Australis</source>
        <translation>Alula Australis</translation>
    </message>
    <message>
        <source>Alula Borealis</source>
        <translation>Alula Borealis</translation>
    </message>
    <message>
        <source>Alya</source>
        <translation>Alya</translation>
    </message>
    <message>
        <source>Alzirr</source>
        <translation>Alzirr</translation>
    </message>
    <message>
        <source>Ancha</source>
        <translation>Ancha</translation>
    </message>
    <message>
        <source>Angetenar</source>
        <translation>Angetenar</translation>
    </message>
    <message>
        <source>Ankaa</source>
        <translation>Ankaa</translation>
    </message>
    <message>
        <source>Anser</source>
        <translation>Anser</translation>
    </message>
    <message>
        <source>Antares</source>
        <translation>Antarès</translation>
    </message>
    <message>
        <source>Arcturus</source>
        <translation>Arcturus</translation>
    </message>
    <message>
        <source>Arkab Posterior</source>
        <translation>Arkab Posterior</translation>
    </message>
    <message>
        <source>Arkab Prior</source>
        <translation>Arkab Prior</translation>
    </message>
    <message>
        <source>Arneb</source>
        <translation>Arneb</translation>
    </message>
    <message>
        <source>Alrakis</source>
        <translation>Alrakis</translation>
    </message>
    <message>
        <source>Ascella</source>
        <translation>Ascella</translation>
    </message>
    <message>
        <source>Asellus Australis</source>
        <translation>Asellus Australis</translation>
    </message>
    <message>
        <source>Asellus Borealis</source>
        <translation>Asellus Borealis</translation>
    </message>
    <message>
        <source>Asellus Primus</source>
        <translation>Asellus Primus</translation>
    </message>
    <message>
        <source>Asellus Secondus</source>
        <translation>Asellus Secondus</translation>
    </message>
    <message>
        <source>Asellus Tertius</source>
        <translation>Asellus Tertius</translation>
    </message>
    <message>
        <source>Asterope</source>
        <translation>Astérope</translation>
    </message>
    <message>
        <source>Atik</source>
        <translation>Atik</translation>
    </message>
    <message>
        <source>Atlas</source>
        <translation>Atlas</translation>
    </message>
    <message>
        <source>Minelauva</source>
        <translation>Minelauva</translation>
    </message>
    <message>
        <source>Avior</source>
        <translation>Avior</translation>
    </message>
    <message>
        <source>Azelfafage</source>
        <translation>Azelfafage</translation>
    </message>
    <message>
        <source>Azha</source>
        <translation>Azha</translation>
    </message>
    <message>
        <source>Azmidiske</source>
        <translation>Azmidiske</translation>
    </message>
    <message>
        <source>Biham</source>
        <translation>Biham</translation>
    </message>
    <message>
        <source>Baten Kaitos</source>
        <translation>Baten Kaitos</translation>
    </message>
    <message>
        <source>Mimosa</source>
        <translation>Mimosa</translation>
    </message>
    <message>
        <source>Beid</source>
        <translation>Beid</translation>
    </message>
    <message>
        <source>Bellatrix</source>
        <translation>Bellatrix</translation>
    </message>
    <message>
        <source>Betelgeuse</source>
        <translation>Bételgeuse</translation>
    </message>
    <message>
        <source>Blaze Star</source>
        <translation>Étoile de la Flamme</translation>
    </message>
    <message>
        <source>Bosona</source>
        <translation>Bosona</translation>
    </message>
    <message>
        <source>Botein</source>
        <translation>Botein</translation>
    </message>
    <message>
        <source>Brachium</source>
        <translation>Brachium</translation>
    </message>
    <message>
        <source>Buna</source>
        <translation>Buna</translation>
    </message>
    <message>
        <source>Canopus</source>
        <translation>Canopus</translation>
    </message>
    <message>
        <source>Capella</source>
        <translation>Capella</translation>
    </message>
    <message>
        <source>Caph</source>
        <translation>Caph</translation>
    </message>
    <message>
        <source>Castor</source>
        <translation>Castor</translation>
    </message>
    <message>
        <source>Cebalrai</source>
        <translation>Cebalrai</translation>
    </message>
    <message>
        <source>Celaeno</source>
        <translation>Céléno</translation>
    </message>
    <message>
        <source>Chara</source>
        <translation>Chara</translation>
    </message>
    <message>
        <source>Chechia</source>
        <translation>Chechia</translation>
    </message>
    <message>
        <source>Chertan</source>
        <translation>Chertan</translation>
    </message>
    <message>
        <source>Cor Carol</source>
        <translation>Cor Carol</translation>
    </message>
    <message>
        <source>Cursa</source>
        <translation>Cursa</translation>
    </message>
    <message>
        <source>Dabih</source>
        <translation>Dabih</translation>
    </message>
    <message>
        <source>Deneb Algedi</source>
        <translation>Deneb Algedi</translation>
    </message>
    <message>
        <source>Deneb Dulfim</source>
        <translation>Deneb Dulfim</translation>
    </message>
    <message>
        <source>Deneb el Okab I</source>
        <translation>Deneb el Okab I</translation>
    </message>
    <message>
        <source>Deneb el Okab II</source>
        <translation>Deneb el Okab II</translation>
    </message>
    <message>
        <source>Deneb Kaitos Shemali</source>
        <translation>Deneb Kaitos Shemali</translation>
    </message>
    <message>
        <source>Deneb</source>
        <translation>Deneb</translation>
    </message>
    <message>
        <source>Denebola</source>
        <translation>Dénébola</translation>
    </message>
    <message>
        <source>Dheneb</source>
        <translation>Dheneb</translation>
    </message>
    <message>
        <source>Diadem</source>
        <translation>Diadem</translation>
    </message>
    <message>
        <source>Diphda</source>
        <translation>Diphda</translation>
    </message>
    <message>
        <source>Dschubba</source>
        <translation>Dschubba</translation>
    </message>
    <message>
        <source>Dziban</source>
        <translation>Dziban</translation>
    </message>
    <message>
        <source>Dubhe</source>
        <translation>Dubhe</translation>
    </message>
    <message>
        <source>Edasich</source>
        <translation>Edasich</translation>
    </message>
    <message>
        <source>Electra</source>
        <translation>Électre</translation>
    </message>
    <message>
        <source>Enif</source>
        <translation>Enif</translation>
    </message>
    <message>
        <source>Eltanin</source>
        <translation>Eltanin</translation>
    </message>
    <message>
        <source>Fawaris</source>
        <translation>Fawaris</translation>
    </message>
    <message>
        <source>Fomalhaut</source>
        <translation>Fomalhaut</translation>
    </message>
    <message>
        <source>Fum al Samakah</source>
        <translation>Fum al Samakah</translation>
    </message>
    <message>
        <source>Furud</source>
        <translation>Furud</translation>
    </message>
    <message>
        <source>Gacrux</source>
        <translation>Gacrux</translation>
    </message>
    <message>
        <source>Gianfar</source>
        <translation>Gianfar</translation>
    </message>
    <message>
        <source>Aljanah</source>
        <translation>Aljanah</translation>
    </message>
    <message>
        <source>Gienah</source>
        <translation>Gienah</translation>
    </message>
    <message>
        <source>Gomeisa</source>
        <translation>Gomeisa</translation>
    </message>
    <message>
        <source>Gorgonea Quarta</source>
        <translation>Gorgonea Quarta</translation>
    </message>
    <message>
        <source>Gorgonea Secunda</source>
        <translation>Gorgonea Secunda</translation>
    </message>
    <message>
        <source>Gorgonea Tertia</source>
        <translation>Gorgonea Tertia</translation>
    </message>
    <message>
        <source>Graffias</source>
        <translation>Graffias</translation>
    </message>
    <message>
        <source>Grafias</source>
        <translation>Grafias</translation>
    </message>
    <message>
        <source>Groombridge 1830</source>
        <translation>Groombridge 1830</translation>
    </message>
    <message>
        <source>Grumium</source>
        <translation>Grumium</translation>
    </message>
    <message>
        <source>Haedi</source>
        <translation>Haedi</translation>
    </message>
    <message>
        <source>Hoedus II</source>
        <translation>Hoedus II</translation>
    </message>
    <message>
        <source>Hamal</source>
        <translation>Hamal</translation>
    </message>
    <message>
        <source>Hassaleh</source>
        <translation>Hassaleh</translation>
    </message>
    <message>
        <source>Head of Hydrus</source>
        <translation>Tête de l&apos;Hydre mâle</translation>
    </message>
    <message>
        <source>Garnet Star</source>
        <translation>Étoile grenat</translation>
    </message>
    <message>
        <source>Heze</source>
        <translation>Heze</translation>
    </message>
    <message>
        <source>Homam</source>
        <translation>Homam</translation>
    </message>
    <message>
        <source>Hyadum I</source>
        <translation>Hyadum I</translation>
    </message>
    <message>
        <source>Hyadum II</source>
        <translation>Hyadum II</translation>
    </message>
    <message>
        <source>Inquill</source>
        <translation>Inquill</translation>
    </message>
    <message>
        <source>Izar</source>
        <translation>Izar</translation>
    </message>
    <message>
        <source>Jabbah</source>
        <translation>Jabbah</translation>
    </message>
    <message>
        <source>Kaffaljidhma</source>
        <translation>Kaffaljidhma</translation>
    </message>
    <message>
        <source>Kajam</source>
        <translation>Kajam</translation>
    </message>
    <message>
        <source>Karaka</source>
        <translation>Karaka</translation>
    </message>
    <message>
        <source>Kaus Australis</source>
        <translation>Kaus Australis</translation>
    </message>
    <message>
        <source>Kaus Borealis</source>
        <translation>Kaus Borealis</translation>
    </message>
    <message>
        <source>Kaus Media</source>
        <translation>Kaus Media</translation>
    </message>
    <message>
        <source>Keid</source>
        <translation>Keid</translation>
    </message>
    <message>
        <source>Kitalpha</source>
        <translation>Kitalpha</translation>
    </message>
    <message>
        <source>Kochab</source>
        <translation>Kochab</translation>
    </message>
    <message>
        <source>Kornephoros</source>
        <translation>Kornephoros</translation>
    </message>
    <message>
        <source>Kraz</source>
        <translation>Kraz</translation>
    </message>
    <message>
        <source>Kuma</source>
        <translation>Kuma</translation>
    </message>
    <message>
        <source>Lesath</source>
        <translation>Lesath</translation>
    </message>
    <message>
        <source>Lionrock</source>
        <translation>Lionrock</translation>
    </message>
    <message>
        <source>Lucilinburhuc</source>
        <translation>Lucilinburhuc</translation>
    </message>
    <message>
        <source>Maasym</source>
        <translation>Maasym</translation>
    </message>
    <message>
        <source>Macondo</source>
        <translation>Macondo</translation>
    </message>
    <message>
        <source>Maia</source>
        <translation>Maïa</translation>
    </message>
    <message>
        <source>Marfak</source>
        <translation>Marfak</translation>
    </message>
    <message>
        <source>Marfik</source>
        <translation>Marfik</translation>
    </message>
    <message>
        <source>Markab</source>
        <translation>Markab</translation>
    </message>
    <message>
        <source>Matar</source>
        <translation>Matar</translation>
    </message>
    <message>
        <source>Mebsuta</source>
        <translation>Mebsuta</translation>
    </message>
    <message>
        <source>Megrez</source>
        <translation>Megrez</translation>
    </message>
    <message>
        <source>Meissa</source>
        <translation>Meissa</translation>
    </message>
    <message>
        <source>Mekbuda</source>
        <translation>Mekbuda</translation>
    </message>
    <message>
        <source>Menkalinan</source>
        <translation>Menkalinan</translation>
    </message>
    <message>
        <source>Menkar</source>
        <translation>Menkar</translation>
    </message>
    <message>
        <source>Menkent</source>
        <translation>Menkent</translation>
    </message>
    <message>
        <source>Menkib</source>
        <translation>Menkib</translation>
    </message>
    <message>
        <source>Merak</source>
        <translation>Merak</translation>
    </message>
    <message>
        <source>Merga</source>
        <translation>Merga</translation>
    </message>
    <message>
        <source>Merope</source>
        <translation>Mérope</translation>
    </message>
    <message>
        <source>Mesarthim</source>
        <translation>Mesarthim</translation>
    </message>
    <message>
        <source>Mothallah</source>
        <translation>Mothallah</translation>
    </message>
    <message>
        <source>Miaplacidus</source>
        <translation>Miaplacidus</translation>
    </message>
    <message>
        <source>Minkar</source>
        <translation>Minkar</translation>
    </message>
    <message>
        <source>Mintaka</source>
        <translation>Mintaka</translation>
    </message>
    <message>
        <source>Mira</source>
        <translation>Mira</translation>
    </message>
    <message>
        <source>Mirach</source>
        <translation>Mirach</translation>
    </message>
    <message>
        <source>Miram</source>
        <translation>Miram</translation>
    </message>
    <message>
        <source>Misam</source>
        <translation>Misam</translation>
    </message>
    <message>
        <source>Mirfak</source>
        <translation>Mirfak</translation>
    </message>
    <message>
        <source>Mizar</source>
        <translation>Mizar</translation>
    </message>
    <message>
        <source>Muphrid</source>
        <translation>Muphrid</translation>
    </message>
    <message>
        <source>Muliphen</source>
        <translation>Muliphen</translation>
    </message>
    <message>
        <source>Mirzam</source>
        <translation>Mirzam</translation>
    </message>
    <message>
        <source>Muscida</source>
        <translation>Muscida</translation>
    </message>
    <message>
        <source>Hatsya</source>
        <translation>Hatsya</translation>
    </message>
    <message>
        <source>Naos</source>
        <translation>Naos</translation>
    </message>
    <message>
        <source>Alnasl</source>
        <translation>Alnasl</translation>
    </message>
    <message>
        <source>Nashira</source>
        <translation>Nashira</translation>
    </message>
    <message>
        <source>Nekkar</source>
        <translation>Nekkar</translation>
    </message>
    <message>
        <source>Nihal</source>
        <translation>Nihal</translation>
    </message>
    <message>
        <source>Altais</source>
        <translation>Altais</translation>
    </message>
    <message>
        <source>Nunki</source>
        <translation>Nunki</translation>
    </message>
    <message>
        <source>Nusakan</source>
        <translation>Nusakan</translation>
    </message>
    <message>
        <source>Phecda</source>
        <translation>Phecda</translation>
    </message>
    <message>
        <source>Phact</source>
        <translation>Phact</translation>
    </message>
    <message>
        <source>Pherkad Minor</source>
        <translation>Pherkad Minor</translation>
    </message>
    <message>
        <source>Pherkad</source>
        <translation>Pherkad</translation>
    </message>
    <message>
        <source>Phoenicia</source>
        <translation>Phoenicia</translation>
    </message>
    <message>
        <source>Plaskett&apos;s star</source>
        <translation>Étoile de Plaskett</translation>
    </message>
    <message>
        <source>Pleione</source>
        <translation>Pléioné</translation>
    </message>
    <message>
        <source>Polaris Australis</source>
        <translation>Polaire du Sud</translation>
    </message>
    <message>
        <source>Polaris</source>
        <translation>Polaris</translation>
    </message>
    <message>
        <source>Pollux</source>
        <translation>Pollux</translation>
    </message>
    <message>
        <source>Porrima</source>
        <translation>Porrima</translation>
    </message>
    <message>
        <source>Praecipua</source>
        <translation>Praecipua</translation>
    </message>
    <message>
        <source>Prima Giedi</source>
        <translation>Prima Giedi</translation>
    </message>
    <message>
        <source>Procyon</source>
        <translation>Procyon</translation>
    </message>
    <message>
        <source>Propus</source>
        <translation>Propus</translation>
    </message>
    <message>
        <source>Rana</source>
        <translation>Rana</translation>
    </message>
    <message>
        <source>Ras Elased Australis</source>
        <translation>Ras Elased Australis</translation>
    </message>
    <message>
        <source>Ras Elased Borealis</source>
        <translation>Ras Elased Borealis</translation>
    </message>
    <message>
        <source>Rasalgethi</source>
        <translation>Rasalgethi</translation>
    </message>
    <message>
        <source>Rasalhague</source>
        <translation>Rasalhague</translation>
    </message>
    <message>
        <source>Rastaban</source>
        <translation>Rastaban</translation>
    </message>
    <message>
        <source>Regulus</source>
        <translation>Régulus</translation>
    </message>
    <message>
        <source>Rigel Kentaurus</source>
        <translation>Rigel Kentaurus</translation>
    </message>
    <message>
        <source>Rigel</source>
        <translation>Rigel</translation>
    </message>
    <message>
        <source>Rijl al Awwa</source>
        <translation>Rijl al Awwa</translation>
    </message>
    <message>
        <source>Rotanev</source>
        <translation>Rotanev</translation>
    </message>
    <message>
        <source>Ruchba</source>
        <translation>Ruchba</translation>
    </message>
    <message>
        <source>Ruchbah</source>
        <translation>Ruchbah</translation>
    </message>
    <message>
        <source>Rukbat</source>
        <translation>Rukbat</translation>
    </message>
    <message>
        <source>Sabik</source>
        <translation>Sabik</translation>
    </message>
    <message>
        <source>Sadalachbia</source>
        <translation>Sadalachbia</translation>
    </message>
    <message>
        <source>Sadalmelik</source>
        <translation>Sadalmelik</translation>
    </message>
    <message>
        <source>Sadalsuud</source>
        <translation>Sadalsuud</translation>
    </message>
    <message>
        <source>Sadr</source>
        <translation>Sadr</translation>
    </message>
    <message>
        <source>Saiph</source>
        <translation>Saiph</translation>
    </message>
    <message>
        <source>Salm</source>
        <translation>Salm</translation>
    </message>
    <message>
        <source>Sargas</source>
        <translation>Sargas</translation>
    </message>
    <message>
        <source>Sarin</source>
        <translation>Sarin</translation>
    </message>
    <message>
        <source>Sceptrum</source>
        <translation>Sceptrum</translation>
    </message>
    <message>
        <source>Scheat</source>
        <translation>Scheat</translation>
    </message>
    <message>
        <source>Secunda Giedi</source>
        <translation>Secunda Giedi</translation>
    </message>
    <message>
        <source>Seginus</source>
        <translation>Seginus</translation>
    </message>
    <message>
        <source>Sham</source>
        <translation>Sham</translation>
    </message>
    <message>
        <source>Sharatan</source>
        <translation>Sharatan</translation>
    </message>
    <message>
        <source>Shaula</source>
        <translation>Shaula</translation>
    </message>
    <message>
        <source>Shedir</source>
        <translation>Shedir</translation>
    </message>
    <message>
        <source>Sheliak</source>
        <translation>Sheliak</translation>
    </message>
    <message>
        <source>Sirius</source>
        <translation>Sirius</translation>
    </message>
    <message>
        <source>Situla</source>
        <translation>Situla</translation>
    </message>
    <message>
        <source>Skat</source>
        <translation>Skat</translation>
    </message>
    <message>
        <source>Spica</source>
        <translation>Spica</translation>
    </message>
    <message>
        <source>Sterope II</source>
        <translation>Sterope II</translation>
    </message>
    <message>
        <source>Sualocin</source>
        <translation>Sualocin</translation>
    </message>
    <message>
        <source>Subra</source>
        <translation>Subra</translation>
    </message>
    <message>
        <source>Suhail al Muhlif</source>
        <translation>Suhail al Muhlif</translation>
    </message>
    <message>
        <source>Sulafat</source>
        <translation>Sulafat</translation>
    </message>
    <message>
        <source>Syrma</source>
        <translation>Syrma</translation>
    </message>
    <message>
        <source>Tabit</source>
        <translation>Tabit</translation>
    </message>
    <message>
        <source>Talitha</source>
        <translation>Talitha</translation>
    </message>
    <message>
        <source>Tania Australis</source>
        <translation>Tania Australis</translation>
    </message>
    <message>
        <source>Tania Borealis</source>
        <translation>Tania Borealis</translation>
    </message>
    <message>
        <source>Tarazed</source>
        <translation>Tarazed</translation>
    </message>
    <message>
        <source>Taygeta</source>
        <translation>Taygète</translation>
    </message>
    <message>
        <source>Tegmine</source>
        <translation>Tegmine</translation>
    </message>
    <message>
        <source>Tejat Posterior</source>
        <translation>Tejat Posterior</translation>
    </message>
    <message>
        <source>Terebellum</source>
        <translation>Terebellum</translation>
    </message>
    <message>
        <source>Thabit</source>
        <translation>Thabit</translation>
    </message>
    <message>
        <source>Theemin</source>
        <translation>Theemin</translation>
    </message>
    <message>
        <source>Thuban</source>
        <translation>Thuban</translation>
    </message>
    <message>
        <source>Torcularis Septentrionalis</source>
        <translation>Torcularis Septentrionalis</translation>
    </message>
    <message>
        <source>Turais</source>
        <translation>Turais</translation>
    </message>
    <message>
        <source>Tyl</source>
        <translation>Tyl</translation>
    </message>
    <message>
        <source>Unukalhai</source>
        <translation>Unukalhai</translation>
    </message>
    <message>
        <source>Vega</source>
        <translation>Véga</translation>
    </message>
    <message>
        <source>Vindemiatrix</source>
        <translation>Vindemiatrix</translation>
    </message>
    <message>
        <source>Wasat</source>
        <translation>Wasat</translation>
    </message>
    <message>
        <source>Wezen</source>
        <translation>Wezen</translation>
    </message>
    <message>
        <source>Wazn</source>
        <translation>Wazn</translation>
    </message>
    <message>
        <source>Yed Posterior</source>
        <translation>Yed Posterior</translation>
    </message>
    <message>
        <source>Yed Prior</source>
        <translation>Yed Prior</translation>
    </message>
    <message>
        <source>Yildun</source>
        <translation>Yildun</translation>
    </message>
    <message>
        <source>Zaniah</source>
        <translation>Zaniah</translation>
    </message>
    <message>
        <source>Zaurak</source>
        <translation>Zaurak</translation>
    </message>
    <message>
        <source>Zavijava</source>
        <translation>Zavijava</translation>
    </message>
    <message>
        <source>Zibal</source>
        <translation>Zibal</translation>
    </message>
    <message>
        <source>Zosma</source>
        <translation>Zosma</translation>
    </message>
    <message>
        <source>Zuben Elakrab</source>
        <translation>Zuben Elakrab</translation>
    </message>
    <message>
        <source>Zuben Elakribi</source>
        <translation>Zuben Elakribi</translation>
    </message>
    <message>
        <source>Zuben Elgenubi</source>
        <translation>Zuben Elgenubi</translation>
    </message>
    <message>
        <source>Zuben Elschemali</source>
        <translation>Zuben Elschemali</translation>
    </message>
    <message>
        <source>Nervia</source>
        <translation>Nervia</translation>
    </message>
    <message>
        <source>Arcalis</source>
        <translation>Arcalis</translation>
    </message>
    <message>
        <source>Nikawiy</source>
        <translation>Nikawiy</translation>
    </message>
    <message>
        <source>Amadioha</source>
        <translation>Amadioha</translation>
    </message>
    <message>
        <source>Mago</source>
        <translation>Mago</translation>
    </message>
    <message>
        <source>Tapecue</source>
        <translation>Tapecue</translation>
    </message>
    <message>
        <source>Nushagak</source>
        <translation>Nushagak</translation>
    </message>
    <message>
        <source>Dofida</source>
        <translation>Dofida</translation>
    </message>
    <message>
        <source>Uklun</source>
        <translation>Uklun</translation>
    </message>
    <message>
        <source>Axolotl</source>
        <translation>Axolotl</translation>
    </message>
    <message>
        <source>Ceibo</source>
        <translation>Ceibo</translation>
    </message>
    <message>
        <source>Gakyid</source>
        <translation>Gakyid</translation>
    </message>
    <message>
        <source>Kamuy</source>
        <translation>Kamuy</translation>
    </message>
    <message>
        <source>Hunahpu</source>
        <translation>Hunahpu</translation>
    </message>
    <message>
        <source>Tupa</source>
        <translation>Tupa</translation>
    </message>
    <message>
        <source>Funi</source>
        <translation>Funi</translation>
    </message>
    <message>
        <source>Ayeyarwady</source>
        <translation>Ayeyarwady</translation>
    </message>
    <message>
        <source>Mouhoun</source>
        <translation>Mouhoun</translation>
    </message>
    <message>
        <source>Intan</source>
        <translation>Intan</translation>
    </message>
    <message>
        <source>Itonda</source>
        <translation>Itonda</translation>
    </message>
    <message>
        <source>Illyrian</source>
        <translation>Illyrian</translation>
    </message>
    <message>
        <source>Dingolay</source>
        <translation>Dingolay</translation>
    </message>
    <message>
        <source>Formosa</source>
        <translation>Formosa</translation>
    </message>
    <message>
        <source>Sagarmatha</source>
        <translation>Sagarmatha</translation>
    </message>
    <message>
        <source>Shama</source>
        <translation>Shama</translation>
    </message>
    <message>
        <source>Stribor</source>
        <translation>Stribor</translation>
    </message>
    <message>
        <source>Xihe</source>
        <translation>Xihe</translation>
    </message>
    <message>
        <source>Bubup</source>
        <translation>Bubup</translation>
    </message>
    <message>
        <source>Citala</source>
        <translation>Citala</translation>
    </message>
    <message>
        <source>Lusitania</source>
        <translation>Lusitania</translation>
    </message>
    <message>
        <source>Mahsati</source>
        <translation>Mahsati</translation>
    </message>
    <message>
        <source>Rosaliadecastro</source>
        <translation>Rosaliadecastro</translation>
    </message>
    <message>
        <source>Timir</source>
        <translation>Timir</translation>
    </message>
    <message>
        <source>Nenque</source>
        <translation>Nenque</translation>
    </message>
    <message>
        <source>Samaya</source>
        <translation>Samaya</translation>
    </message>
    <message>
        <source>Belenos</source>
        <translation>Belenos</translation>
    </message>
    <message>
        <source>Citadelle</source>
        <translation>Citadelle</translation>
    </message>
    <message>
        <source>Ebla</source>
        <translation>Ebla</translation>
    </message>
    <message>
        <source>Nosaxa</source>
        <translation>Nosaxa</translation>
    </message>
    <message>
        <source>Tupi</source>
        <translation>Tupi</translation>
    </message>
    <message>
        <source>Cocibolca</source>
        <translation>Cocibolca</translation>
    </message>
    <message>
        <source>Rapeto</source>
        <translation>Rapeto</translation>
    </message>
    <message>
        <source>Alasia</source>
        <translation>Alasia</translation>
    </message>
    <message>
        <source>Kaveh</source>
        <translation>Kaveh</translation>
    </message>
    <message>
        <source>Bibha</source>
        <translation>Bibha</translation>
    </message>
    <message>
        <source>Uruk</source>
        <translation>Uruk</translation>
    </message>
    <message>
        <source>Belel</source>
        <translation>Belel</translation>
    </message>
    <message>
        <source>Gumala</source>
        <translation>Gumala</translation>
    </message>
    <message>
        <source>Pincoya</source>
        <translation>Pincoya</translation>
    </message>
    <message>
        <source>Sika</source>
        <translation>Sika</translation>
    </message>
    <message>
        <source>Hoggar</source>
        <translation>Hoggar</translation>
    </message>
    <message>
        <source>Emiw</source>
        <translation>Emiw</translation>
    </message>
    <message>
        <source>Poerava</source>
        <translation>Poerava</translation>
    </message>
    <message>
        <source>Aniara</source>
        <translation>Aniara</translation>
    </message>
    <message>
        <source>Liesma</source>
        <translation>Liesma</translation>
    </message>
    <message>
        <source>Nasti</source>
        <translation>Nasti</translation>
    </message>
    <message>
        <source>Baekdu</source>
        <translation>Baekdu</translation>
    </message>
    <message>
        <source>Kalausi</source>
        <translation>Kalausi</translation>
    </message>
    <message>
        <source>Natasha</source>
        <translation>Natasha</translation>
    </message>
    <message>
        <source>Flegetonte</source>
        <translation>Flegetonte</translation>
    </message>
    <message>
        <source>Monch</source>
        <translation>Monch</translation>
    </message>
    <message>
        <source>One moment please...</source>
        <translation>Un instant, s&apos;il vous plaît...</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>W</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Ecliptic</source>
        <translation>Écliptique</translation>
    </message>
    <message>
        <source>Equator</source>
        <translation>Équateur</translation>
    </message>
    <message>
        <source>Milky way</source>
        <translation>Voie lactée</translation>
    </message>
    <message>
        <source>HD %1</source>
        <translation>HD %1</translation>
    </message>
    <message>
        <source>HIP %1</source>
        <translation>HIP %1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Lock on object</source>
        <translation>Verrouiller sur l&apos;objet</translation>
    </message>
    <message>
        <source>Unlock object</source>
        <translation>Déverrouiller l&apos;objet</translation>
    </message>
    <message>
        <source>Follow with telescope</source>
        <translation>Suivre avec le télescope</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Star hd:%1</source>
        <translation>Étoile hd:%1</translation>
    </message>
</context>
<context>
    <name>QOrvalon3View</name>
    <message>
        <source>Congratulations !</source>
        <translation>Félicitations !</translation>
    </message>
    <message>
        <source>The display seems slow. Do you want to adapt the display to the capabilities of your device ?</source>
        <translation>L&apos;affichage semble lent. Voulez-vous adapter l&apos;affichage aux capacités de votre appareil ?</translation>
    </message>
    <message>
        <source>FPS: %1</source>
        <translation>IPS : %1</translation>
    </message>
    <message>
        <source>LST: %1</source>
        <translation>TSL : %1</translation>
    </message>
    <message>
        <source>%1 (local time)  %2 %3 %4    %5    Zoom: %6x (%7%8x%9%10)</source>
        <translation>%1 (heure locale)  %2 %3 %4    %5    Zoom : %6x (%7%8x%9%10)</translation>
    </message>
    <message>
        <source>%1 (local time)  %2 %3 %4    %5    Zoom: %6x</source>
        <translation>%1 (heure locale)  %2 %3 %4    %5    Zoom : %6x</translation>
    </message>
    <message>
        <source>RA: %1 Dec: %2  Azi: %3 Alt: %4</source>
        <translation>AD : %1 Déc : %2  Azi : %3 Haut : %4</translation>
    </message>
    <message>
        <source>Locked on %1</source>
        <translation>Verrouillé sur %1</translation>
    </message>
    <message>
        <source>Locked on %1
RA: %2 Dec: %3  Azi: %4 Alt: %5</source>
        <translation>Verrouillé sur %1
AD : %2 Déc : %3  Azi : %4 Haut : %5</translation>
    </message>
    <message>
        <source>Locked on %1. Dist=%2</source>
        <translation>Verrouillé sur %1. Dist=%2</translation>
    </message>
    <message>
        <source>Locked on Star. Dist=%1</source>
        <translation>Verrouillé sur l&apos;étoile. Dist=%1</translation>
    </message>
    <message>
        <source>Surface of %1.</source>
        <translation>Surface de %1.</translation>
    </message>
    <message>
        <source>Locked on Galaxy. Dist=%1</source>
        <translation>Verrouillé sur la galaxie. Dist=%1</translation>
    </message>
    <message>
        <source>Locked on %1.</source>
        <translation>Verrouillé sur %1.</translation>
    </message>
    <message>
        <source>%1-%2-%3 (%4 UT)  </source>
        <translation>%1-%2-%3 (%4 TU)  </translation>
    </message>
    <message>
        <source> (%1 degrees).&lt;br&gt;</source>
        <translation> (%1 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>  are in conjunction </source>
        <translation>  sont en conjonction </translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>inferior</source>
        <translation>inférieure</translation>
    </message>
    <message>
        <source>superior</source>
        <translation>supérieure</translation>
    </message>
    <message>
        <source>%1 %2 are in conjunction %3 with the Sun.</source>
        <translation>%1 %2 est en conjonction %3 avec le Soleil.</translation>
    </message>
    <message>
        <source>%1 %2 is in conjunction %3 with the Sun.&lt;br&gt;</source>
        <translation>%1 %2 est en conjonction %3 avec le Soleil.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 %2 is at opposition with the Sun.&lt;br&gt;</source>
        <translation>%1 %2 est en opposition avec le Soleil.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Moon occults %2 (beginning).&lt;br&gt;</source>
        <translation>%1 La Lune occulte %2 (début).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Moon occults %2 (ending).&lt;br&gt;</source>
        <translation>%1 La Lune occulte %2 (fin).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 greatest %2 elongation %3 (%4 degrees)&lt;br&gt;</source>
        <translation>%1 %2 à sa plus grande élongation %3 (%4 degrés)&lt;br&gt;</translation>
    </message>
    <message>
        <source>eastern</source>
        <translation>est</translation>
    </message>
    <message>
        <source>western</source>
        <translation>ouest</translation>
    </message>
    <message>
        <source>%1 The distance between Earth and Sun is exactly 1 AU.&lt;br&gt;</source>
        <translation>%1 La distance entre la Terre et le Soleil vaut exactement 1 UA.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 The Earth is the nearest of the Sun (%2 km).&lt;br&gt;</source>
        <translation>%1 La Terre est au plus près du Soleil (%2 km).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 The Earth is the farthest of the Sun (%2 km).&lt;br&gt;</source>
        <translation>%1 La Terre est au plus loin du Soleil (%2 km).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 %2  is nearest of the Earth&lt;br&gt;(%3 AU, %4 million km).&lt;br&gt;</source>
        <translation>%1 %2  est au plus près de la Terre&lt;br&gt;(%3 UA, %4 millions de km).&lt;br&gt;</translation>
    </message>
    <message>
        <source>(This event will not be visible from the observation site.)&lt;br&gt;</source>
        <translation>(Cet événement ne sera pas visible depuis le lieu d&apos;observation.)&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Beginning of the solar eclipse.&lt;br&gt;</source>
        <translation>%1 Début de l&apos;éclipse de Soleil.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Ending of the solar eclipse.&lt;br&gt;</source>
        <translation>%1 Fin de l&apos;éclipse de Soleil.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Étoile</translation>
    </message>
    <message>
        <source>Double star</source>
        <translation>Étoile double</translation>
    </message>
    <message>
        <source>Association of stars</source>
        <translation>Association d&apos;étoiles</translation>
    </message>
    <message>
        <source>Open Cluster</source>
        <translation>Amas ouvert</translation>
    </message>
    <message>
        <source>Globular Cluster</source>
        <translation>Amas globulaire</translation>
    </message>
    <message>
        <source>Star cluster + Nebula</source>
        <translation>Amas d&apos;étoiles + nébuleuse</translation>
    </message>
    <message>
        <source>Galaxy</source>
        <translation>Galaxie</translation>
    </message>
    <message>
        <source>Galaxy Pair</source>
        <translation>Paire de galaxies</translation>
    </message>
    <message>
        <source>Galaxy Triplet</source>
        <translation>Triplet de galaxies</translation>
    </message>
    <message>
        <source>Group of galaxies</source>
        <translation>Groupe de galaxies</translation>
    </message>
    <message>
        <source>Planetary Nebula</source>
        <translation>Nébuleuse planétaire</translation>
    </message>
    <message>
        <source>HII Ionized region</source>
        <translation>Région ionisée HII</translation>
    </message>
    <message>
        <source>Dark Nebula</source>
        <translation>Nébuleuse obscure</translation>
    </message>
    <message>
        <source>Emission Nebula</source>
        <translation>Nébuleuse en émission</translation>
    </message>
    <message>
        <source>Nebula</source>
        <translation>Nébuleuse</translation>
    </message>
    <message>
        <source>Reflection Nebula</source>
        <translation>Nébuleuse par réflexion</translation>
    </message>
    <message>
        <source>Supernova remnant</source>
        <translation>Rémanent de supernova</translation>
    </message>
    <message>
        <source>Nova star</source>
        <translation>Étoile nova</translation>
    </message>
    <message>
        <source>Nonexistent object</source>
        <translation>Objet inexistant</translation>
    </message>
    <message>
        <source>Duplicated object(see NGC or IC columns to find the master object)</source>
        <translation>Objet en double (voir les colonnes NGC ou IC pour trouver l&apos;objet principal)</translation>
    </message>
    <message>
        <source>Other classification(see object notes)</source>
        <translation>Autre classification (voir les notes de l&apos;objet)</translation>
    </message>
    <message>
        <source>Active Galaxy</source>
        <translation>Galaxie active</translation>
    </message>
    <message>
        <source>Radio Galaxy</source>
        <translation>Radiogalaxie</translation>
    </message>
    <message>
        <source>Interacting Galaxy</source>
        <translation>Galaxie en interaction</translation>
    </message>
    <message>
        <source>HII Region</source>
        <translation>Région HII</translation>
    </message>
    <message>
        <source>Supernova Remnant</source>
        <translation>Rémanent de supernova</translation>
    </message>
    <message>
        <source>Bipolar Nebula</source>
        <translation>Nébuleuse bipolaire</translation>
    </message>
    <message>
        <source>Stellar Association</source>
        <translation>Association stellaire</translation>
    </message>
    <message>
        <source>Star Cloud</source>
        <translation>Nuage d&apos;étoiles</translation>
    </message>
    <message>
        <source>Cluster</source>
        <translation>Amas</translation>
    </message>
    <message>
        <source>Infra-Red Object</source>
        <translation>Objet infrarouge</translation>
    </message>
    <message>
        <source>Quasar</source>
        <translation>Quasar</translation>
    </message>
    <message>
        <source>Possible Quasar</source>
        <translation>Quasar possible</translation>
    </message>
    <message>
        <source>Interstellar Matter</source>
        <translation>Matière interstellaire</translation>
    </message>
    <message>
        <source>Emission Object</source>
        <translation>Objet en émission</translation>
    </message>
    <message>
        <source>LINEAR-type Active Galaxies</source>
        <translation>Galaxies actives de type LINER</translation>
    </message>
    <message>
        <source>BL Lac Object</source>
        <translation>Objet BL Lac</translation>
    </message>
    <message>
        <source>Blazar</source>
        <translation>Blazar</translation>
    </message>
    <message>
        <source>Molecular Cloud</source>
        <translation>Nuage moléculaire</translation>
    </message>
    <message>
        <source>Young Stellar Object</source>
        <translation>Objet stellaire jeune</translation>
    </message>
    <message>
        <source>Possible Planetary Nebula</source>
        <translation>Nébuleuse planétaire possible</translation>
    </message>
    <message>
        <source>Protoplanetary Nebula</source>
        <translation>Nébuleuse protoplanétaire</translation>
    </message>
    <message>
        <source>Double Star</source>
        <translation>Étoile double</translation>
    </message>
    <message>
        <source>Multiple Star</source>
        <translation>Étoile multiple</translation>
    </message>
    <message>
        <source>%1 Full Moon.&lt;br&gt;</source>
        <translation>%1 Pleine Lune.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Last quarter of Moon.&lt;br&gt;</source>
        <translation>%1 Dernier quartier de Lune.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 New Moon.&lt;br&gt;</source>
        <translation>%1 Nouvelle Lune.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 First quarter of Moon.&lt;br&gt;</source>
        <translation>%1 Premier quartier de Lune.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Autumn equinox.&lt;br&gt;</source>
        <translation>%1 Équinoxe d&apos;automne.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Winter solstice.&lt;br&gt;</source>
        <translation>%1 Solstice d&apos;hiver.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Spring equinox. The Sun is at the vernal point.&lt;br&gt;</source>
        <translation>%1 Équinoxe de printemps. Le Soleil est au point vernal.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Summer solstice.&lt;br&gt;</source>
        <translation>%1 Solstice d&apos;été.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Full solar eclipse (%2 degrees).&lt;br&gt;</source>
        <translation>%1 Éclipse totale de Soleil (%2 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Annular solar eclipse (%2 degrees).&lt;br&gt;</source>
        <translation>%1 Éclipse annulaire de Soleil (%2 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Partial solar eclipse (%2 degrees).&lt;br&gt;</source>
        <translation>%1 Éclipse partielle de Soleil (%2 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Full lunar eclipse (%2 degrees).&lt;br&gt;</source>
        <translation>%1 Éclipse totale de Lune (%2 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Partial lunar eclipse (%2 degrees).&lt;br&gt;</source>
        <translation>%1 Éclipse partielle de Lune (%2 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 Penumbral lunar eclipse (%2 degrees).&lt;br&gt;</source>
        <translation>%1 Éclipse de Lune par la pénombre (%2 degrés).&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Quadrantids meteor shower, from 1th to 5th january.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Quadrantides, du 1er au 5 janvier.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Delta Cancrids meteor shower, from 1th to 24th january.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Delta Cancrides, du 1er au 24 janvier.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Sea Goat constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Capricorne.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Alpha Centraurids meteor shower, from 28th january to 21th february.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Alpha Centaurides, du 28 janvier au 21 février.&lt;br&gt;</translation>
    </message>
    <message>
        <source>From mid-February to early March, zodiacal light is possible in the evening, at sunset.&lt;br&gt;</source>
        <translation>De la mi-février au début mars, la lumière zodiacale est visible le soir, au coucher du Soleil.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Water Carrier constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Verseau.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Delta Leonids meteor shower, from 15th february to 10th march.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Delta Léonides, du 15 février au 10 mars.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Fisches constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation des Poissons.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Virginids meteor shower, from 25th january to 15th april.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Virginides, du 25 janvier au 15 avril.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Ram constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Bélier.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Lyrids meteor shower, from 16th to 25th april.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Lyrides, du 16 au 25 avril.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Bull constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Taureau.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Twins constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation des Gémeaux.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Bootids meteor shower, from 26th june to 2nd july.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Bootides, du 26 juin au 2 juillet.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Pegasids meteor shower, from 7th to 13th july.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Pégasides, du 7 au 13 juillet.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Crab constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Cancer.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Lion constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Lion.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Perseids meteor shower, from 17th july to 20th august.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Perséides, du 17 juillet au 20 août.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Kappa Cygnids meteor shower, from 3rd to 25th august.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Kappa Cygnides, du 3 au 25 août.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Iota Aquarids meteor shower, from 11th to 31th august.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Iota Aquarides, du 11 au 31 août.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Gamma Leonids meteor shower, from 14th august to 12th september.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Gamma Léonides, du 14 août au 12 septembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Delta Aurigids meteor shower, from 10th to 18th october.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Delta Aurigides, du 10 au 18 octobre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Virgin constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation de la Vierge.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Piscids meteor shower, from 1th to 30th september.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Piscides, du 1er au 30 septembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Sextandites meteor shower, from 9th september to 9th october.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Sextantides, du 9 septembre au 9 octobre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Draconids meteor shower, from 6th to 10th october.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Draconides, du 6 au 10 octobre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Epsilon Geminids meteor shower, from 14th to 27th october.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Epsilon Géminides, du 14 au 27 octobre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Orionids meteor shower, from 12th october to 7th november.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Orionides, du 12 octobre au 7 novembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Scales constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation de la Balance.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Orionids South meteor shower, from 1th to 25th november.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Orionides du Sud, du 1er au 25 novembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Nothern Taurids meteor shower, from 1th to 25th november.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Taurides du Nord, du 1er au 25 novembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Leonids meteor shower, from 14th to 21th november.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Léonides, du 14 au 21 novembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Scorpion constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Scorpion.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Sigma Hydrids meteor shower, from 3rd to 15th december.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Sigma Hydrides, du 3 au 15 décembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Geminids meteor shower, from 4th to 17th december.&lt;br&gt;</source>
        <translation>Maximum de l&apos;essaim de météores des Géminides, du 4 au 17 décembre.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Archer constellation.&lt;br&gt;</source>
        <translation>Le Soleil entre dans la constellation du Sagittaire.&lt;br&gt;</translation>
    </message>
    <message>
        <source>It&apos;s necessary to install the followings dependencies:

</source>
        <translation>Il faut installer les dépendances suivantes :

</translation>
    </message>
    <message>
        <source>
Do you want to continue ?</source>
        <translation>
Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Unzip </source>
        <translation>Décompression de </translation>
    </message>
    <message>
        <source>Reset all parameters. Are you sure ?</source>
        <translation>Réinitialiser tous les paramètres. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Orvalon will stop to reset all parameters. Please restart it afterwards...</source>
        <translation>Orvalon va s&apos;arrêter pour réinitialiser tous les paramètres. Relancez-le ensuite...</translation>
    </message>
    <message>
        <source>You&apos;ll delete all cache data (%1 MB used). Are you sure ?</source>
        <translation>Vous allez supprimer toutes les données du cache (%1 Mo utilisés). Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Uninstall Orvalon. Are you sure ?</source>
        <translation>Désinstaller Orvalon. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Définitions</translation>
    </message>
    <message>
        <source>Learn astronomy</source>
        <translation>Apprendre l&apos;astronomie</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Ce soir</translation>
    </message>
    <message>
        <source>The year must be a whole number from %1 to %2.</source>
        <translation>L&apos;année doit être un nombre entier de %1 à %2.</translation>
    </message>
    <message>
        <source>The Gaia EDR3 catalogue level 2 is not installed on this storage unit. Do you want to download the modules Gaia_EDR3_part_2.zip and Gaia_EDR3_part_3.zip ?</source>
        <translation>Le niveau 2 du catalogue Gaia EDR3 n&apos;est pas installé sur cette unité de stockage. Voulez-vous télécharger les modules Gaia_EDR3_part_2.zip et Gaia_EDR3_part_3.zip ?</translation>
    </message>
    <message>
        <source>configuration file (*.ini)</source>
        <translation>fichier de configuration (*.ini)</translation>
    </message>
    <message>
        <source>Impossible to open </source>
        <translation>Impossible d&apos;ouvrir </translation>
    </message>
    <message>
        <source>Impossible to save </source>
        <translation>Impossible d&apos;enregistrer </translation>
    </message>
    <message>
        <source>The file has been correctly saved</source>
        <translation>Le fichier a été correctement enregistré</translation>
    </message>
    <message>
        <source>Star HY:%1</source>
        <translation>Étoile HY:%1</translation>
    </message>
    <message>
        <source>Star HD:%1</source>
        <translation>Étoile HD:%1</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Navigation3D mode</source>
        <translation>Mode Navigation 3D</translation>
    </message>
    <message>
        <source>Planetarium mode</source>
        <translation>Mode Planétarium</translation>
    </message>
    <message>
        <source>Are you sure you want to exit ?</source>
        <translation>Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>We will now focus on %1</source>
        <translation>Nous allons maintenant observer %1</translation>
    </message>
    <message>
        <source>I&apos;m sorry but no planet is high enough above the horizon to be observed now... </source>
        <translation>Désolé, aucune planète n&apos;est assez haute au-dessus de l&apos;horizon pour être observée maintenant... </translation>
    </message>
    <message>
        <source>It is still daylight. Therefore we cannot observe celestial objects now</source>
        <translation>Il fait encore jour. Nous ne pouvons donc pas observer d&apos;objets célestes maintenant</translation>
    </message>
    <message>
        <source>Unfortunately, your device is not equipped with the necessary sensors.</source>
        <translation>Malheureusement, votre appareil n&apos;a pas les capteurs nécessaires.</translation>
    </message>
    <message>
        <source>Unable to load %1 file : FAILED</source>
        <translation>Impossible de charger le fichier %1 : ÉCHEC</translation>
    </message>
    <message>
        <source>There is no information on the position of this probe on this date !&lt;br&gt;Do you want to set the time to the start of the mission?</source>
        <translation>Aucune information sur la position de cette sonde à cette date !&lt;br&gt;Voulez-vous régler l&apos;heure sur le début de la mission ?</translation>
    </message>
    <message>
        <source>There is no information on the position of this probe on this date !</source>
        <translation>Aucune information sur la position de cette sonde à cette date !</translation>
    </message>
    <message>
        <source>Orvalon will stop to adapt the settings to your screen. Please restart it afterwards...</source>
        <translation>Orvalon va s&apos;arrêter pour adapter les réglages à votre écran. Relancez-le ensuite...</translation>
    </message>
    <message>
        <source>Your compass needs calibrating! Wave your device in a figure-eight motion. You can also use the &apos;GPS Status&apos; utility, available on Google Play, to calibrate your device.</source>
        <translation>Votre boussole doit être étalonnée ! Agitez votre appareil en dessinant un huit. Vous pouvez aussi utiliser l&apos;outil « GPS Status », disponible sur Google Play, pour étalonner votre appareil.</translation>
    </message>
    <message>
        <source>Some data files are damaged: what could not be read in them is left out of the sky.</source>
        <translation>Certains fichiers de données sont endommagés : ce qui n&apos;a pas pu y être lu est absent du ciel.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>et %n autre.</numerusform>
            <numerusform>et %n autres.</numerusform>
        </translation>
    </message>
    <message>
        <source>The log says why.</source>
        <translation>Le journal en donne la raison.</translation>
    </message>
    <message>
        <source>The program cannot access the internet. Check your connection.</source>
        <translation>Le programme ne peut pas accéder à Internet. Vérifiez votre connexion.</translation>
    </message>
    <message>
        <source>A new version of Orvalon is available...
Do you want to update the program ?</source>
        <translation>Une nouvelle version d&apos;Orvalon est disponible...
Voulez-vous mettre le programme à jour ?</translation>
    </message>
    <message>
        <source>Please download the latest AppImage of the program (see the Downloads/Linux section)</source>
        <translation>Téléchargez la dernière AppImage du programme (voir la rubrique Téléchargements/Linux)</translation>
    </message>
    <message>
        <source>The Gaia DR2 catalogue is now obsolete. Please install the Gaia EDR3 part 1 &amp; 2 present in the modules section to replace it.</source>
        <translation>Le catalogue Gaia DR2 est désormais obsolète. Installez les parties 1 et 2 de Gaia EDR3 présentes dans la rubrique modules pour le remplacer.</translation>
    </message>
    <message>
        <source>in the Earth&apos;s shadow</source>
        <translation>dans l&apos;ombre de la Terre</translation>
    </message>
    <message>
        <source>unknown (no standard magnitude)</source>
        <translation>inconnue (pas de magnitude standard)</translation>
    </message>
    <message>
        <source>Above the horizon all day.</source>
        <translation>Au-dessus de l&apos;horizon toute la journée.</translation>
    </message>
    <message>
        <source>Below the horizon all day.</source>
        <translation>Sous l&apos;horizon toute la journée.</translation>
    </message>
    <message>
        <source>North</source>
        <translation>Nord</translation>
    </message>
    <message>
        <source>South</source>
        <translation>Sud</translation>
    </message>
    <message>
        <source>East</source>
        <translation>Est</translation>
    </message>
    <message>
        <source>West</source>
        <translation>Ouest</translation>
    </message>
    <message>
        <source>This box displays events in universal time UT!</source>
        <translation>Cette boîte affiche les événements en temps universel TU !</translation>
    </message>
    <message>
        <source>This box displays events in local time!</source>
        <translation>Cette boîte affiche les événements en heure locale !</translation>
    </message>
    <message>
        <source>This article is republished from &lt;a href=&apos;https://%1/&apos;&gt;%2&lt;/a&gt; under a Creative Commons license. Read the &lt;a href=&apos;%3&apos;&gt;full article&lt;/a&gt;.</source>
        <translation>Cet article est republié depuis &lt;a href=&apos;https://%1/&apos;&gt;%2&lt;/a&gt; sous licence Creative Commons. Lire l&apos;&lt;a href=&apos;%3&apos;&gt;article original&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Author(s)</source>
        <translation>Auteur(s)</translation>
    </message>
    <message>
        <source>editor</source>
        <translation>rédacteur</translation>
    </message>
    <message>
        <source>Read more...</source>
        <translation>Lire la suite...</translation>
    </message>
    <message>
        <source>The Moon Phase is : New Moon.</source>
        <translation>La phase de la Lune est : Nouvelle Lune.</translation>
    </message>
    <message>
        <source>The Moon Phase is : Waxing crescent.</source>
        <translation>La phase de la Lune est : Premier croissant.</translation>
    </message>
    <message>
        <source>The Moon Phase is : First quarter of Moon.</source>
        <translation>La phase de la Lune est : Premier quartier.</translation>
    </message>
    <message>
        <source>The Moon Phase is : Waxing gibbous.</source>
        <translation>La phase de la Lune est : Lune gibbeuse croissante.</translation>
    </message>
    <message>
        <source>The Moon Phase is : Waning gibbous.</source>
        <translation>La phase de la Lune est : Lune gibbeuse décroissante.</translation>
    </message>
    <message>
        <source>The Moon Phase is : Last quarter of Moon.</source>
        <translation>La phase de la Lune est : Dernier quartier.</translation>
    </message>
    <message>
        <source>The Moon Phase is : Waning crescent.</source>
        <translation>La phase de la Lune est : Dernier croissant.</translation>
    </message>
    <message>
        <source>The Moon Phase is : Full Moon.</source>
        <translation>La phase de la Lune est : Pleine Lune.</translation>
    </message>
    <message>
        <source>Attention, this module is under development. It may still contain errors...</source>
        <translation>Attention, ce module est en cours de développement. Il peut encore contenir des erreurs...</translation>
    </message>
    <message>
        <source>Today, the sun rises at %1 and it sets at %2. </source>
        <translation>Aujourd&apos;hui, le Soleil se lève à %1 et se couche à %2. </translation>
    </message>
    <message>
        <source>The moon rises at %1 and it sets at %2. </source>
        <translation>La Lune se lève à %1 et se couche à %2. </translation>
    </message>
    <message>
        <source>The Moon will light up the sky for most of the night. Only brighter stars, planets, and clusters will be easily visible with the naked eye.</source>
        <translation>La Lune éclairera le ciel la plus grande partie de la nuit. Seuls les étoiles, planètes et amas les plus brillants seront facilement visibles à l&apos;œil nu.</translation>
    </message>
    <message>
        <source>After midnight:</source>
        <translation>Après minuit :</translation>
    </message>
    <message>
        <source>The great conjunction of 2020 will take place soon! The planets Jupiter and Saturn move closer together and are currently separated by %1 degrees.</source>
        <translation>La grande conjonction de 2020 aura bientôt lieu ! Les planètes Jupiter et Saturne se rapprochent et sont actuellement séparées de %1 degrés.</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;td&gt;Rise:&lt;/td&gt;&lt;td&gt;%1&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Transit: &lt;/td&gt;&lt;td&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Set:&lt;/td&gt;&lt;td&gt;%3&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr&gt;&lt;td&gt;Lever :&lt;/td&gt;&lt;td&gt;%1&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Culmination : &lt;/td&gt;&lt;td&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Coucher :&lt;/td&gt;&lt;td&gt;%3&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>star</source>
        <translation>étoile</translation>
    </message>
    <message>
        <source>Model source : %1</source>
        <translation>Source du modèle : %1</translation>
    </message>
    <message>
        <source>Article : %1</source>
        <translation>Article : %1</translation>
    </message>
    <message>
        <source>There is no information available about this object...</source>
        <translation>Aucune information n&apos;est disponible sur cet objet...</translation>
    </message>
    <message>
        <source>... &lt;a href=&apos;%1&apos;&gt;(read more...)&lt;/a&gt;&lt;/p&gt;&lt;br class=&apos;clear&apos;&gt;&lt;br class=&apos;clear&apos;&gt;&lt;br class=&apos;clear&apos;&gt;</source>
        <translation>... &lt;a href=&apos;%1&apos;&gt;(lire la suite...)&lt;/a&gt;&lt;/p&gt;&lt;br class=&apos;clear&apos;&gt;&lt;br class=&apos;clear&apos;&gt;&lt;br class=&apos;clear&apos;&gt;</translation>
    </message>
    <message>
        <source>Unsupported graphics processor: GLSL v%1 found, version 3.3 is required.
Graphics processor reported: %2
Update the graphics driver, or use a more recent computer.</source>
        <translation>Processeur graphique non pris en charge : GLSL v%1 trouvé, la version 3.3 est exigée.
Processeur graphique annoncé : %2
Mettez à jour le pilote graphique, ou utilisez un ordinateur plus récent.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Parameters of the observation</source>
        <translation>Observation</translation>
    </message>
    <message>
        <source>Sky representation</source>
        <translation>Représentation du ciel</translation>
    </message>
    <message>
        <source>Planetarium</source>
        <translation>Planétarium</translation>
    </message>
    <message>
        <source>Solar system objects</source>
        <translation>Système solaire</translation>
    </message>
    <message>
        <source>Catalogues</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>Animations</translation>
    </message>
    <message>
        <source>Quick actions</source>
        <translation>Actions rapides</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>About Orvalon 3</source>
        <translation>À propos d&apos;Orvalon 3</translation>
    </message>
    <message>
        <source>Load a configuration file...</source>
        <translation>Charger un fichier de configuration...</translation>
    </message>
    <message>
        <source>Save a configuration file...</source>
        <translation>Enregistrer un fichier de configuration...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Date and time...</source>
        <translation>Date et heure...</translation>
    </message>
    <message>
        <source>Geographical
position...</source>
        <translation>Position
géographique...</translation>
    </message>
    <message>
        <source>Pressure,
temperature...</source>
        <translation>Pression,
température...</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>Constellations</translation>
    </message>
    <message>
        <source>Stars</source>
        <translation>Étoiles</translation>
    </message>
    <message>
        <source>Deep sky</source>
        <translation>Ciel profond</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Milky way</source>
        <translation>Voie lactée</translation>
    </message>
    <message>
        <source>Landscapes</source>
        <translation>Paysages</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Planets/satellites</source>
        <translation>Planètes/satellites</translation>
    </message>
    <message>
        <source>Artificial satellites</source>
        <translation>Satellites artificiels</translation>
    </message>
    <message>
        <source>Asteroids</source>
        <translation>Astéroïdes</translation>
    </message>
    <message>
        <source>Comets</source>
        <translation>Comètes</translation>
    </message>
    <message>
        <source>Galaxies</source>
        <translation>Galaxies</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Animations params</source>
        <translation>Paramètres d&apos;animation</translation>
    </message>
    <message>
        <source>Play / Speed /2</source>
        <translation>Lecture / Vitesse /2</translation>
    </message>
    <message>
        <source>Stop time</source>
        <translation>Arrêter le temps</translation>
    </message>
    <message>
        <source>Play / Speed x2</source>
        <translation>Lecture / Vitesse x2</translation>
    </message>
    <message>
        <source>Inverse time</source>
        <translation>Inverser le temps</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Navigation 3D</source>
        <translation>Navigation 3D</translation>
    </message>
    <message>
        <source>Find an object...</source>
        <translation>Rechercher un objet...</translation>
    </message>
    <message>
        <source>Ephemeris calculation</source>
        <translation>Calcul des éphémérides</translation>
    </message>
    <message>
        <source>Night mode</source>
        <translation>Mode nuit</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Réglages généraux</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>DSS</source>
        <translation>DSS</translation>
    </message>
    <message>
        <source>Telescopes</source>
        <translation>Télescopes</translation>
    </message>
    <message>
        <source>Eyefields</source>
        <translation>Champs oculaires</translation>
    </message>
    <message>
        <source>Send a bug report</source>
        <translation>Envoyer un rapport de bogue</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Aide...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>This option allows to show/hide the boundaries and figures of the constellations...</source>
        <translation>Cette option affiche ou masque les limites et les figures des constellations...</translation>
    </message>
    <message>
        <source>This option allows to show/hide constellations names...</source>
        <translation>Cette option affiche ou masque les noms des constellations...</translation>
    </message>
    <message>
        <source>This option allows to show/hide brightest stars names...</source>
        <translation>Cette option affiche ou masque les noms des étoiles les plus brillantes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide planets names...</source>
        <translation>Cette option affiche ou masque les noms des planètes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide deep sky objects(nebulae, globular or open clusters, galaxies)...</source>
        <translation>Cette option affiche ou masque les objets du ciel profond (nébuleuses, amas globulaires ou ouverts, galaxies)...</translation>
    </message>
    <message>
        <source>This option allows to show/hide comets...</source>
        <translation>Cette option affiche ou masque les comètes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide asteroids...</source>
        <translation>Cette option affiche ou masque les astéroïdes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide the sky colors in the planetarium mode...</source>
        <translation>Cette option affiche ou masque les couleurs du ciel en mode planétarium...</translation>
    </message>
    <message>
        <source>This option allows to show/hide a landscape in the planetarium mode...</source>
        <translation>Cette option affiche ou masque un paysage en mode planétarium...</translation>
    </message>
    <message>
        <source>This option allows to show/hide a cloudy sky in the planetarium mode...</source>
        <translation>Cette option affiche ou masque un ciel nuageux en mode planétarium...</translation>
    </message>
    <message>
        <source>This option allows to show/hide RA/Dec or Az/Alt coordinates...</source>
        <translation>Cette option affiche ou masque les coordonnées AD/Déc ou Az/Haut...</translation>
    </message>
    <message>
        <source>This option allows to show/hide planets orbits...</source>
        <translation>Cette option affiche ou masque les orbites des planètes...</translation>
    </message>
    <message>
        <source>Animation box parameters...</source>
        <translation>Paramètres de la boîte d&apos;animation...</translation>
    </message>
    <message>
        <source>Decrease time speed...</source>
        <translation>Diminuer la vitesse du temps...</translation>
    </message>
    <message>
        <source>Set normal time rate...</source>
        <translation>Rétablir la vitesse normale du temps...</translation>
    </message>
    <message>
        <source>Set time to the current time &amp; date...</source>
        <translation>Régler le temps sur la date et l&apos;heure actuelles...</translation>
    </message>
    <message>
        <source>Increase time speed...</source>
        <translation>Augmenter la vitesse du temps...</translation>
    </message>
    <message>
        <source>Reverse time...</source>
        <translation>Inverser le temps...</translation>
    </message>
    <message>
        <source>Eyepiece field... </source>
        <translation>Champ d&apos;oculaire... </translation>
    </message>
    <message>
        <source>Ephemeris box...</source>
        <translation>Boîte des éphémérides...</translation>
    </message>
    <message>
        <source>DSS function...</source>
        <translation>Fonction DSS...</translation>
    </message>
    <message>
        <source>Switch between Planetarium and Navigation 3D modes...</source>
        <translation>Basculer entre les modes Planétarium et Navigation 3D...</translation>
    </message>
    <message>
        <source>Enable night mode...</source>
        <translation>Activer le mode nuit...</translation>
    </message>
    <message>
        <source>Open a configuration file...</source>
        <translation>Ouvrir un fichier de configuration...</translation>
    </message>
    <message>
        <source>Setting the Date and time of the observation...</source>
        <translation>Régler la date et l&apos;heure de l&apos;observation...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint to the left...</source>
        <translation>Déplacer le point de vue de la carte vers la gauche...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint to the right...</source>
        <translation>Déplacer le point de vue de la carte vers la droite...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint upwards...</source>
        <translation>Déplacer le point de vue de la carte vers le haut...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint downwards...</source>
        <translation>Déplacer le point de vue de la carte vers le bas...</translation>
    </message>
    <message>
        <source>Increase zoom value...</source>
        <translation>Augmenter le zoom...</translation>
    </message>
    <message>
        <source>Decrease zoom value...</source>
        <translation>Diminuer le zoom...</translation>
    </message>
    <message>
        <source>Fix zoom value to 1x...</source>
        <translation>Ramener le zoom à 1x...</translation>
    </message>
    <message>
        <source>Display a view of northern sky...</source>
        <translation>Afficher une vue du ciel nord...</translation>
    </message>
    <message>
        <source>Display a view of eastern sky...</source>
        <translation>Afficher une vue du ciel est...</translation>
    </message>
    <message>
        <source>Display a view of southern sky...</source>
        <translation>Afficher une vue du ciel sud...</translation>
    </message>
    <message>
        <source>Display a view of western sky...</source>
        <translation>Afficher une vue du ciel ouest...</translation>
    </message>
    <message>
        <source>Flip the chart vertically and horizontally...</source>
        <translation>Retourner la carte verticalement et horizontalement...</translation>
    </message>
    <message>
        <source>Use the sensors on the device for orientating the map...</source>
        <translation>Utiliser les capteurs de l&apos;appareil pour orienter la carte...</translation>
    </message>
    <message>
        <source>News box...</source>
        <translation>Boîte des actualités...</translation>
    </message>
    <message>
        <source>This option allows to show/hide news on map...</source>
        <translation>Cette option affiche ou masque les actualités sur la carte...</translation>
    </message>
    <message>
        <source>Display news on map</source>
        <translation>Afficher les actualités sur la carte</translation>
    </message>
    <message>
        <source>Configuration box...</source>
        <translation>Boîte de configuration...</translation>
    </message>
    <message>
        <source>Help box...</source>
        <translation>Boîte d&apos;aide...</translation>
    </message>
    <message>
        <source>Exit...</source>
        <translation>Quitter...</translation>
    </message>
    <message>
        <source>Pass...</source>
        <translation>Passer...</translation>
    </message>
    <message>
        <source>Turn on voice...</source>
        <translation>Activer la voix...</translation>
    </message>
    <message>
        <source>Turn off voice...</source>
        <translation>Désactiver la voix...</translation>
    </message>
    <message>
        <source>Exit learning mode...</source>
        <translation>Quitter le mode apprentissage...</translation>
    </message>
    <message>
        <source>Leave surface...</source>
        <translation>Quitter la surface...</translation>
    </message>
    <message>
        <source>January</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>january_alt</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>february_alt</source>
        <translation>février</translation>
    </message>
    <message>
        <source>march_alt</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>april_alt</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>may_alt</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>june_alt</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>july_alt</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>august_alt</source>
        <translation>août</translation>
    </message>
    <message>
        <source>september_alt</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>october_alt</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>november_alt</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>december_alt</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Orvalon 3&lt;/h3&gt;&lt;p&gt;Planetarium and 3D solar-system explorer for %1.&lt;/p&gt;&lt;p&gt;Version: %2 &amp;nbsp; build number: %3&lt;br&gt;Build date: %4&lt;/p&gt;&lt;p&gt;Free software: you may redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or any later version (&lt;a style=&apos;color:#7f9fff&apos; href=&apos;https://www.gnu.org/licenses/gpl-3.0.html&apos;&gt;www.gnu.org/licenses/gpl-3.0.html&lt;/a&gt;). It comes with no warranty.&lt;/p&gt;&lt;p&gt;The catalogues, ephemerides and pictures it uses and their licences are listed in the NOTICE file that comes with the program.&lt;/p&gt;&lt;p&gt;Web site: &lt;a style=&apos;color:#7f9fff&apos; href=&apos;https://www.orvalon3.org&apos;&gt;www.orvalon3.org&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Orvalon 3&lt;/h3&gt;&lt;p&gt;Planétarium et explorateur 3D du système solaire pour %1.&lt;/p&gt;&lt;p&gt;Version : %2 &amp;nbsp; numéro de compilation : %3&lt;br&gt;Date de compilation : %4&lt;/p&gt;&lt;p&gt;Logiciel libre : vous pouvez le redistribuer et/ou le modifier selon les termes de la Licence publique générale GNU, version 3 ou toute version ultérieure (&lt;a style=&apos;color:#7f9fff&apos; href=&apos;https://www.gnu.org/licenses/gpl-3.0.html&apos;&gt;www.gnu.org/licenses/gpl-3.0.html&lt;/a&gt;). Il est fourni sans aucune garantie.&lt;/p&gt;&lt;p&gt;Les catalogues, éphémérides et images qu&apos;il utilise et leurs licences sont listés dans le fichier NOTICE fourni avec le programme.&lt;/p&gt;&lt;p&gt;Site web : &lt;a style=&apos;color:#7f9fff&apos; href=&apos;https://www.orvalon3.org&apos;&gt;www.orvalon3.org&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>The page of definitions is not installed. Prepare the data directory again (tools/prepare-data.sh) to install it.</source>
        <translation>La page des définitions n&apos;est pas installée. Préparez à nouveau le répertoire des données (tools/prepare-data.sh) pour l&apos;installer.</translation>
    </message>
    <message>
        <source>No web browser could be started to show this page:&lt;br&gt;%1&lt;br&gt;Install a web browser, or open the address in one.</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour afficher cette page :&lt;br&gt;%1&lt;br&gt;Installez un navigateur web, ou ouvrez-y l&apos;adresse.</translation>
    </message>
    <message>
        <source>The lessons come with the module &quot;learning.zip&quot;, which is not installed. Another installation is running: choose &quot;Learning resources&quot; again once it has ended.</source>
        <translation>Les leçons viennent avec le module &quot;learning.zip&quot;, qui n&apos;est pas installé. Une autre installation est en cours : choisissez à nouveau &quot;Ressources pédagogiques&quot; quand elle sera terminée.</translation>
    </message>
    <message>
        <source>The lessons come with the module &quot;learning.zip&quot;, which is not installed and cannot be downloaded now.</source>
        <translation>Les leçons viennent avec le module &quot;learning.zip&quot;, qui n&apos;est pas installé et ne peut pas être téléchargé maintenant.</translation>
    </message>
    <message>
        <source>Then choose &quot;Learning resources&quot; again.</source>
        <translation>Choisissez ensuite à nouveau &quot;Ressources pédagogiques&quot;.</translation>
    </message>
    <message>
        <source>The lessons come with the module &quot;learning.zip&quot;, which could not be installed. Install it from the &quot;Modules&quot; page of the settings, then choose &quot;Learning resources&quot; again.</source>
        <translation>Les leçons viennent avec le module &quot;learning.zip&quot;, qui n&apos;a pas pu être installé. Installez-le depuis la page &quot;Modules&quot; des réglages, puis choisissez à nouveau &quot;Ressources pédagogiques&quot;.</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Guide de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>Rate Orvalon 3</source>
        <translation>Noter Orvalon 3</translation>
    </message>
    <message>
        <source>No description of this object is available.</source>
        <translation>Aucune description de cet objet n&apos;est disponible.</translation>
    </message>
    <message>
        <source>No description of this object is stored on this computer, and the information service cannot be reached.</source>
        <translation>Aucune description de cet objet n&apos;est enregistrée sur cet ordinateur, et le service d&apos;information ne peut pas être joint.</translation>
    </message>
    <message>
        <source>Open this box again once the connection is back.</source>
        <translation>Ouvrez de nouveau cette fenêtre une fois la connexion rétablie.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>The page was written to the file&lt;br&gt;%1&lt;br&gt;but no program could be started to open it. Open that file in a web browser.</source>
        <translation>La page a été écrite dans le fichier&lt;br&gt;%1&lt;br&gt;mais aucun programme n&apos;a pu être lancé pour l&apos;ouvrir. Ouvrez ce fichier dans un navigateur web.</translation>
    </message>
</context>
<context>
    <name>Smtp</name>
    <message>
        <source>The message could not be sent:

</source>
        <translation>Le message n&apos;a pas pu être envoyé :

</translation>
    </message>
    <message>
        <source>Message sent</source>
        <translation>Message envoyé</translation>
    </message>
    <message>
        <source>The mail server sent a reply of more than %1 lines</source>
        <translation>Le serveur de courrier a envoyé une réponse de plus de %1 lignes</translation>
    </message>
    <message>
        <source>The mail server sent a reply of more than %1 bytes</source>
        <translation>Le serveur de courrier a envoyé une réponse de plus de %1 octets</translation>
    </message>
    <message>
        <source>The mail server sent no complete reply within %1 ms</source>
        <translation>Le serveur de courrier n&apos;a envoyé aucune réponse complète en %1 ms</translation>
    </message>
    <message>
        <source>No connection to the mail server within %1 ms</source>
        <translation>Pas de connexion au serveur de courrier en %1 ms</translation>
    </message>
    <message>
        <source>The mail server did not end the dialogue within %1 ms</source>
        <translation>Le serveur de courrier n&apos;a pas terminé l&apos;échange en %1 ms</translation>
    </message>
</context>
<context>
    <name>apropos</name>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
</context>
<context>
    <name>chargement</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
</context>
<context>
    <name>configuration2</name>
    <message>
        <source>Sky representation</source>
        <translation>Représentation du ciel</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>Constellations</translation>
    </message>
    <message>
        <source>Stars</source>
        <translation>Étoiles</translation>
    </message>
    <message>
        <source>Deep sky</source>
        <translation>Ciel profond</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Milky Way</source>
        <translation>Voie lactée</translation>
    </message>
    <message>
        <source>Planetarium</source>
        <translation>Planétarium</translation>
    </message>
    <message>
        <source>Landscapes</source>
        <translation>Paysages</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Solar system objects</source>
        <translation>Objets du système solaire</translation>
    </message>
    <message>
        <source>Planets/satellites</source>
        <translation>Planètes/satellites</translation>
    </message>
    <message>
        <source>Artificial satellites</source>
        <translation>Satellites artificiels</translation>
    </message>
    <message>
        <source>Asteroids</source>
        <translation>Astéroïdes</translation>
    </message>
    <message>
        <source>Comets</source>
        <translation>Comètes</translation>
    </message>
    <message>
        <source>Catalogues</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>Galaxies</source>
        <translation>Galaxies</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Fonts &amp; colors</source>
        <translation>Polices et couleurs</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>DSS</source>
        <translation>DSS</translation>
    </message>
    <message>
        <source>Telescopes</source>
        <translation>Télescopes</translation>
    </message>
    <message>
        <source>Eyefields</source>
        <translation>Champs oculaires</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>Animations</translation>
    </message>
    <message>
        <source>Send a bug report</source>
        <translation>Signaler un bogue</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
</context>
<context>
    <name>configuration2_mobiles</name>
    <message>
        <source>Sky representation</source>
        <translation>Représentation du ciel</translation>
    </message>
    <message>
        <source>Planetarium</source>
        <translation>Planétarium</translation>
    </message>
    <message>
        <source>Solar system objects</source>
        <translation>Objets du système solaire</translation>
    </message>
    <message>
        <source>Catalogues</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
</context>
<context>
    <name>configuration_affichage_3d</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Buffer:</source>
        <translation>Tampon :</translation>
    </message>
    <message>
        <source>DefaultSwapBehavior</source>
        <translation>DefaultSwapBehavior</translation>
    </message>
    <message>
        <source>SingleBuffer</source>
        <translation>SingleBuffer</translation>
    </message>
    <message>
        <source>DoubleBuffer</source>
        <translation>DoubleBuffer</translation>
    </message>
    <message>
        <source>TripleBuffer</source>
        <translation>TripleBuffer</translation>
    </message>
    <message>
        <source>Multisampling:</source>
        <translation>Multiéchantillonnage :</translation>
    </message>
    <message>
        <source>OpenGL version (restart needed):</source>
        <translation>Version d&apos;OpenGL (redémarrage nécessaire) :</translation>
    </message>
    <message>
        <source>Wireframe mode</source>
        <translation>Mode fil de fer</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>IPS</translation>
    </message>
    <message>
        <source>VSync</source>
        <translation>Synchro verticale</translation>
    </message>
    <message>
        <source>Cast shadows</source>
        <translation>Projeter les ombres</translation>
    </message>
    <message>
        <source>FPS limit :</source>
        <translation>Limite d&apos;IPS :</translation>
    </message>
    <message>
        <source>Screen brightness:</source>
        <translation>Luminosité de l&apos;écran :</translation>
    </message>
    <message>
        <source>Virtual reality</source>
        <translation>Réalité virtuelle</translation>
    </message>
    <message>
        <source>Activate in planetarium mode</source>
        <translation>Activer en mode planétarium</translation>
    </message>
    <message>
        <source>Activate in navigation 3D mode</source>
        <translation>Activer en mode navigation 3D</translation>
    </message>
    <message>
        <source>Textures Android &amp; iOS</source>
        <translation>Textures Android et iOS</translation>
    </message>
    <message>
        <source>Activate high resolution textures</source>
        <translation>Activer les textures haute résolution</translation>
    </message>
    <message>
        <source>Enable higher quality textures for your mobile or tablet. Be careful, your device must be able to display textures with a size of 4096x2048 pixels. It will also have an impact on the general performance of the application.</source>
        <translation>Active des textures de meilleure qualité pour votre mobile ou votre tablette. Attention, votre appareil doit pouvoir afficher des textures de 4096x2048 pixels. Cela aura aussi un effet sur les performances générales de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>configuration_animation</name>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Animation speed:</source>
        <translation>Vitesse de l&apos;animation :</translation>
    </message>
    <message>
        <source>Now
(Synchronize with system clock)</source>
        <translation>Maintenant
(l&apos;horloge du système)</translation>
    </message>
    <message>
        <source>Inverse time</source>
        <translation>Inverser le temps</translation>
    </message>
</context>
<context>
    <name>configuration_catalogues_etoiles</name>
    <message>
        <source>Catalogues</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>Gaia EDR3 level 1 (mag &lt;= 10)</source>
        <translation>Gaia EDR3 niveau 1 (mag &lt;= 10)</translation>
    </message>
    <message>
        <source>Gaia EDR3 level 2 (10 &lt; mag &lt;= 13)</source>
        <translation>Gaia EDR3 niveau 2 (10 &lt; mag &lt;= 13)</translation>
    </message>
    <message>
        <source>Gaia EDR3 level 3 (13 &lt; mag &lt;= 20)*</source>
        <translation>Gaia EDR3 niv. 3 (13 &lt; mag &lt;= 20)*</translation>
    </message>
    <message>
        <source>Activate the Gaia EDR3 server cache</source>
        <translation>Activer le cache du serveur Gaia EDR3</translation>
    </message>
    <message>
        <source>(*) Internet connection needed...</source>
        <translation>(*) Connexion Internet nécessaire...</translation>
    </message>
    <message>
        <source>Please check that the parts 2 &amp; 3&lt;br&gt;of the Gaia EDR3 catalogue are installed&lt;br&gt;(modules section).</source>
        <translation>Vérifiez que les parties 2 et 3&lt;br&gt;du catalogue Gaia EDR3 sont installées&lt;br&gt;(rubrique modules).</translation>
    </message>
</context>
<context>
    <name>configuration_catalogues_galaxies</name>
    <message>
        <source>Galactic catalogue</source>
        <translation>Catalogue galactique</translation>
    </message>
    <message>
        <source>Activate the catalogue (Galactic)</source>
        <translation>Activer le catalogue (galactique)</translation>
    </message>
    <message>
        <source>Activate automatically outside&lt;br&gt;the Milky Way</source>
        <translation>Activer automatiquement hors&lt;br&gt;de la Voie lactée</translation>
    </message>
    <message>
        <source>Show galaxies as a&lt;br&gt;cloud of points</source>
        <translation>Afficher les galaxies comme&lt;br&gt;un nuage de points</translation>
    </message>
</context>
<context>
    <name>configuration_cielprofond</name>
    <message>
        <source>Deep sky</source>
        <translation>Ciel profond</translation>
    </message>
    <message>
        <source>Use extented catalog (EDSC) *</source>
        <translation>Utiliser le catalogue étendu (EDSC) *</translation>
    </message>
    <message>
        <source>Show objects</source>
        <translation>Afficher les objets</translation>
    </message>
    <message>
        <source>Show pictures</source>
        <translation>Afficher les images</translation>
    </message>
    <message>
        <source>Show symbols</source>
        <translation>Afficher les symboles</translation>
    </message>
    <message>
        <source>Show names</source>
        <translation>Afficher les noms</translation>
    </message>
    <message>
        <source>Always display the names&lt;br&gt;of bright objects</source>
        <translation>Toujours afficher les noms&lt;br&gt;des objets brillants</translation>
    </message>
    <message>
        <source>Magnitude limit:</source>
        <translation>Magnitude limite :</translation>
    </message>
    <message>
        <source>Deep sky symbols</source>
        <translation>Symboles du ciel profond</translation>
    </message>
    <message>
        <source>Globular Cluster</source>
        <translation>Amas globulaire</translation>
    </message>
    <message>
        <source>Open Cluster</source>
        <translation>Amas ouvert</translation>
    </message>
    <message>
        <source>Galaxy</source>
        <translation>Galaxie</translation>
    </message>
    <message>
        <source>Nebula</source>
        <translation>Nébuleuse</translation>
    </message>
</context>
<context>
    <name>configuration_constellations</name>
    <message>
        <source>Constellations</source>
        <translation>Constellations</translation>
    </message>
    <message>
        <source>Show names:</source>
        <translation>Afficher les noms :</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Courts</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latins</translation>
    </message>
    <message>
        <source>Draw figures</source>
        <translation>Tracer les figures</translation>
    </message>
    <message>
        <source>Draw borders</source>
        <translation>Tracer les limites</translation>
    </message>
    <message>
        <source>Show representations</source>
        <translation>Afficher les représentations</translation>
    </message>
</context>
<context>
    <name>configuration_coordonnees</name>
    <message>
        <source>Coordinates</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Show RA/Dec grid</source>
        <translation>Afficher la grille AD/Déc</translation>
    </message>
    <message>
        <source>Show Az/Alt grid</source>
        <translation>Afficher la grille Az/Haut</translation>
    </message>
    <message>
        <source>Show cardinal points</source>
        <translation>Afficher les points cardinaux</translation>
    </message>
    <message>
        <source>Show celestial equator</source>
        <translation>Afficher l&apos;équateur céleste</translation>
    </message>
    <message>
        <source>Show ecliptic</source>
        <translation>Afficher l&apos;écliptique</translation>
    </message>
</context>
<context>
    <name>configuration_divers</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Show lens flares</source>
        <translation>Afficher les reflets d&apos;objectif</translation>
    </message>
    <message>
        <source>Identify object under the mouse</source>
        <translation>Identifier l&apos;objet sous la souris</translation>
    </message>
    <message>
        <source>Menu animations</source>
        <translation>Animation des menus</translation>
    </message>
    <message>
        <source>Reduce the number of&lt;br&gt;labels displayed</source>
        <translation>Réduire le nombre&lt;br&gt;d&apos;étiquettes affichées</translation>
    </message>
    <message>
        <source>Show news box on startup</source>
        <translation>Afficher les actualités au démarrage</translation>
    </message>
    <message>
        <source>Show news on the map</source>
        <translation>Afficher les actualités sur la carte</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Boxes scale:</source>
        <translation>Échelle des boîtes :</translation>
    </message>
    <message>
        <source>this setting will be applied at the&lt;br&gt;next program start</source>
        <translation>ce réglage sera appliqué au&lt;br&gt;prochain démarrage du programme</translation>
    </message>
    <message>
        <source>Desktop more reduced</source>
        <translation>Bureau très réduit</translation>
    </message>
    <message>
        <source>Android 1</source>
        <translation>Android 1</translation>
    </message>
    <message>
        <source>Android 2</source>
        <translation>Android 2</translation>
    </message>
    <message>
        <source>Android 3</source>
        <translation>Android 3</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Desktop reduced</source>
        <translation>Bureau réduit</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Classic + Desktop</source>
        <translation>Classique + Bureau</translation>
    </message>
    <message>
        <source>Menus:</source>
        <translation>Menus :</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russe</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgare</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persan</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabe</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinois</translation>
    </message>
    <message>
        <source>Languages:</source>
        <translation>Langues :</translation>
    </message>
    <message>
        <source>Ephemeris </source>
        <translation>Éphémérides </translation>
    </message>
    <message>
        <source>Display events using UT time</source>
        <translation>Afficher les événements en TU</translation>
    </message>
    <message>
        <source>Angles format</source>
        <translation>Format des angles</translation>
    </message>
    <message>
        <source>Mouse - Touchscreen </source>
        <translation>Souris - Écran tactile </translation>
    </message>
    <message>
        <source>Speed of rotation around objects:</source>
        <translation>Vitesse de rotation autour des objets :</translation>
    </message>
    <message>
        <source>Modification of the distances in the&lt;br&gt;Navigation3D mode:</source>
        <translation>Modification des distances dans le&lt;br&gt;mode Navigation 3D :</translation>
    </message>
    <message>
        <source>Modification of the zoom value in the&lt;br&gt;Planetarium mode:</source>
        <translation>Modification du zoom dans le&lt;br&gt;mode Planétarium :</translation>
    </message>
</context>
<context>
    <name>configuration_etoiles</name>
    <message>
        <source>Stars</source>
        <translation>Étoiles</translation>
    </message>
    <message>
        <source>Show names as:</source>
        <translation>Afficher les noms comme :</translation>
    </message>
    <message>
        <source>Proper names</source>
        <translation>Noms propres</translation>
    </message>
    <message>
        <source>Bayer letters</source>
        <translation>Lettres de Bayer</translation>
    </message>
    <message>
        <source>Flamsteed numbers</source>
        <translation>Numéros de Flamsteed</translation>
    </message>
    <message>
        <source>HD number</source>
        <translation>Numéro HD</translation>
    </message>
    <message>
        <source>HIP number</source>
        <translation>Numéro HIP</translation>
    </message>
    <message>
        <source>Magnitude 0 (pixels):</source>
        <translation>Magnitude 0 (pixels) :</translation>
    </message>
    <message>
        <source>Magnitude limit:</source>
        <translation>Magnitude limite :</translation>
    </message>
    <message>
        <source>Stars contrast:</source>
        <translation>Contraste des étoiles :</translation>
    </message>
    <message>
        <source>Stars colors:</source>
        <translation>Couleurs des étoiles :</translation>
    </message>
    <message>
        <source>Star representation:</source>
        <translation>Représentation des étoiles :</translation>
    </message>
</context>
<context>
    <name>configuration_fonts</name>
    <message>
        <source>Fonts &amp; colors...</source>
        <translation>Polices et couleurs...</translation>
    </message>
    <message>
        <source>Constellations names</source>
        <translation>Noms des constellations</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Limites</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Stars names</source>
        <translation>Noms des étoiles</translation>
    </message>
    <message>
        <source>Planets names</source>
        <translation>Noms des planètes</translation>
    </message>
    <message>
        <source>Deep sky names</source>
        <translation>Noms du ciel profond</translation>
    </message>
    <message>
        <source>Ecliptic</source>
        <translation>Écliptique</translation>
    </message>
    <message>
        <source>Equator</source>
        <translation>Équateur</translation>
    </message>
    <message>
        <source>Comets names</source>
        <translation>Noms des comètes</translation>
    </message>
    <message>
        <source>Asteroids names</source>
        <translation>Noms des astéroïdes</translation>
    </message>
    <message>
        <source>RA-Dec grid</source>
        <translation>Grille AD-Déc</translation>
    </message>
    <message>
        <source>Az-Alt grid</source>
        <translation>Grille Az-Haut</translation>
    </message>
    <message>
        <source>Horizon line</source>
        <translation>Ligne d&apos;horizon</translation>
    </message>
    <message>
        <source>Orbits</source>
        <translation>Orbites</translation>
    </message>
    <message>
        <source>Satellites/probes</source>
        <translation>Satellites/sondes</translation>
    </message>
    <message>
        <source>Cardinal points</source>
        <translation>Points cardinaux</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Barre d&apos;état</translation>
    </message>
    <message>
        <source>Preset colors &amp; fonts...</source>
        <translation>Couleurs et polices prédéfinies...</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Préréglage 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Préréglage 2</translation>
    </message>
</context>
<context>
    <name>configuration_fonts_sizes</name>
    <message>
        <source>Fonts &amp; colors...</source>
        <translation>Polices et couleurs...</translation>
    </message>
    <message>
        <source>Font name :</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Size (pixels) :</source>
        <translation>Taille (pixels) :</translation>
    </message>
    <message>
        <source>Color :</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>configuration_maintenance</name>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Reset all parameters</source>
        <translation>Réinitialiser tous les paramètres</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Vider le cache</translation>
    </message>
    <message>
        <source>Uninstall Orvalon</source>
        <translation>Désinstaller Orvalon</translation>
    </message>
</context>
<context>
    <name>configuration_modules</name>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Install or
uninstall modules</source>
        <translation>Installer ou
désinstaller des modules</translation>
    </message>
</context>
<context>
    <name>configuration_oculaires</name>
    <message>
        <source>Eyepieces and CDD fields...</source>
        <translation>Oculaires et champs CCD...</translation>
    </message>
    <message>
        <source>Eyepieces</source>
        <translation>Oculaires</translation>
    </message>
    <message>
        <source>CCD</source>
        <translation>CCD</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>View on map</source>
        <translation>Voir sur la carte</translation>
    </message>
    <message>
        <source>Eyepiece</source>
        <translation>Oculaire</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Eyepiece focal length (mm):</source>
        <translation>Focale de l&apos;oculaire (mm) :</translation>
    </message>
    <message>
        <source>Telescope focal length(mm):</source>
        <translation>Focale du télescope (mm) :</translation>
    </message>
    <message>
        <source>Eyepiece apparent field (°):</source>
        <translation>Champ apparent de l&apos;oculaire (°) :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>CCD field</source>
        <translation>Champ CCD</translation>
    </message>
    <message>
        <source>Sensor width (°):</source>
        <translation>Largeur du capteur (°) :</translation>
    </message>
    <message>
        <source>Sensor height (°):</source>
        <translation>Hauteur du capteur (°) :</translation>
    </message>
    <message>
        <source>Altazimuth</source>
        <translation>Altazimutale</translation>
    </message>
    <message>
        <source>Equatorial</source>
        <translation>Équatoriale</translation>
    </message>
    <message>
        <source>Mount type:</source>
        <translation>Type de monture :</translation>
    </message>
    <message>
        <source>Diameter (°):</source>
        <translation>Diamètre (°) :</translation>
    </message>
</context>
<context>
    <name>configuration_paysages</name>
    <message>
        <source>Landscapes</source>
        <translation>Paysages</translation>
    </message>
    <message>
        <source>Show a landscape</source>
        <translation>Afficher un paysage</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientation :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité :</translation>
    </message>
    <message>
        <source>Show a transparent lanscape
for following an object</source>
        <translation>Afficher un paysage transparent
pour suivre un objet</translation>
    </message>
    <message>
        <source>Landscapes:</source>
        <translation>Paysages :</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
</context>
<context>
    <name>configuration_planetarium_parametres</name>
    <message>
        <source>Planetarium parameters</source>
        <translation>Paramètres du planétarium</translation>
    </message>
    <message>
        <source>Natural sky colors</source>
        <translation>Couleurs naturelles du ciel</translation>
    </message>
    <message>
        <source>Show a cloudy sky</source>
        <translation>Afficher un ciel nuageux</translation>
    </message>
    <message>
        <source>Light pollution</source>
        <translation>Pollution lumineuse</translation>
    </message>
    <message>
        <source>Sun scale:</source>
        <translation>Échelle du Soleil :</translation>
    </message>
    <message>
        <source>Moon scale:</source>
        <translation>Échelle de la Lune :</translation>
    </message>
</context>
<context>
    <name>configuration_syst_asteroides</name>
    <message>
        <source>Asteroids</source>
        <translation>Astéroïdes</translation>
    </message>
    <message>
        <source>Compute asteroids&apos; positions</source>
        <translation>Calculer les positions des astéroïdes</translation>
    </message>
    <message>
        <source>Show names</source>
        <translation>Afficher les noms</translation>
    </message>
    <message>
        <source>Asteroids list:</source>
        <translation>Liste des astéroïdes :</translation>
    </message>
    <message>
        <source>Update asteroids orbit
elements</source>
        <translation>Mettre à jour les éléments
orbitaux des astéroïdes</translation>
    </message>
</context>
<context>
    <name>configuration_syst_cometes</name>
    <message>
        <source>Comets</source>
        <translation>Comètes</translation>
    </message>
    <message>
        <source>Compute comets&apos; positions</source>
        <translation>Calculer les positions des comètes</translation>
    </message>
    <message>
        <source>Show names</source>
        <translation>Afficher les noms</translation>
    </message>
    <message>
        <source>Comets list:</source>
        <translation>Liste des comètes :</translation>
    </message>
    <message>
        <source>Update comets orbit
elements</source>
        <translation>Mettre à jour les éléments
orbitaux des comètes</translation>
    </message>
</context>
<context>
    <name>configuration_syst_planetes</name>
    <message>
        <source>Planets/satellites</source>
        <translation>Planètes/satellites</translation>
    </message>
    <message>
        <source>Show objects&apos; names</source>
        <translation>Afficher les noms des objets</translation>
    </message>
    <message>
        <source>Show planets&apos; locations</source>
        <translation>Afficher les lieux des planètes</translation>
    </message>
    <message>
        <source>Atmospheres/clouds</source>
        <translation>Atmosphères/nuages</translation>
    </message>
    <message>
        <source>Cloud shadows</source>
        <translation>Ombres des nuages</translation>
    </message>
    <message>
        <source>Reflection</source>
        <translation>Réflexion</translation>
    </message>
    <message>
        <source>Show orbits</source>
        <translation>Afficher les orbites</translation>
    </message>
    <message>
        <source>Show high resolution textures</source>
        <translation>Afficher les textures haute résolution</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Bump mapping effet:</source>
        <translation>Effet de placage de relief :</translation>
    </message>
    <message>
        <source>3D elevation (tessellation):</source>
        <translation>Élévation 3D (tessellation) :</translation>
    </message>
    <message>
        <source>Walk on planets</source>
        <translation>Marcher sur les planètes</translation>
    </message>
    <message>
        <source>Please be patient when using the Relief function for the first time, the altitude data can take a while to download.</source>
        <translation>Soyez patient lors de la première utilisation de la fonction Relief : le téléchargement des données d&apos;altitude peut prendre un moment.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Show unified geologic&lt;br&gt;map of the Moon v2</source>
        <translation>Afficher la carte géologique&lt;br&gt;unifiée de la Lune v2</translation>
    </message>
</context>
<context>
    <name>configuration_syst_satellites</name>
    <message>
        <source>Satellites and probes</source>
        <translation>Satellites et sondes</translation>
    </message>
    <message>
        <source>Compute positions of satellites
and probes</source>
        <translation>Calculer les positions des satellites
et des sondes</translation>
    </message>
    <message>
        <source>Show satellites and probes&apos; names</source>
        <translation>Noms des satellites et des sondes</translation>
    </message>
    <message>
        <source>Object list:</source>
        <translation>Liste des objets :</translation>
    </message>
    <message>
        <source>Update object orbit
elements</source>
        <translation>Mettre à jour les éléments
orbitaux des objets</translation>
    </message>
</context>
<context>
    <name>configuration_telescopes</name>
    <message>
        <source>Telescopes</source>
        <translation>Télescopes</translation>
    </message>
    <message>
        <source>ASCOM</source>
        <translation>ASCOM</translation>
    </message>
    <message>
        <source>INDI</source>
        <translation>INDI</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Configuration...</translation>
    </message>
    <message>
        <source>Open connection...</source>
        <translation>Ouvrir la connexion...</translation>
    </message>
    <message>
        <source>Close connection...</source>
        <translation>Fermer la connexion...</translation>
    </message>
    <message>
        <source>Driver:</source>
        <translation>Pilote :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
</context>
<context>
    <name>configuration_voielactee</name>
    <message>
        <source>Milky way</source>
        <translation>Voie lactée</translation>
    </message>
    <message>
        <source>Display a textured celestial vault</source>
        <translation>Afficher une voûte céleste texturée</translation>
    </message>
    <message>
        <source>Luminosity:</source>
        <translation>Luminosité :</translation>
    </message>
    <message>
        <source>Milky Way only</source>
        <translation>Voie lactée seule</translation>
    </message>
    <message>
        <source>Show Milky Way</source>
        <translation>Afficher la Voie lactée</translation>
    </message>
</context>
<context>
    <name>debug</name>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <source>Send the debug report</source>
        <translation>Envoyer le rapport de débogage</translation>
    </message>
    <message>
        <source>Email address:</source>
        <translation>Adresse e-mail :</translation>
    </message>
    <message>
        <source>Add a comment:</source>
        <translation>Ajouter un commentaire :</translation>
    </message>
    <message>
        <source>Log file:</source>
        <translation>Fichier journal :</translation>
    </message>
</context>
<context>
    <name>downloads</name>
    <message>
        <source>Cancel...</source>
        <translation>Annuler...</translation>
    </message>
</context>
<context>
    <name>dss</name>
    <message>
        <source>DSS servers</source>
        <translation>Serveurs DSS</translation>
    </message>
    <message>
        <source>Activate the DSS function</source>
        <translation>Activer la fonction DSS</translation>
    </message>
    <message>
        <source>Use the server cache</source>
        <translation>Utiliser le cache du serveur</translation>
    </message>
    <message>
        <source>Server selection:</source>
        <translation>Choix du serveur :</translation>
    </message>
    <message>
        <source>Images type:</source>
        <translation>Type d&apos;images :</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité :</translation>
    </message>
</context>
<context>
    <name>ephemerides</name>
    <message>
        <source>Ephemeris calculation</source>
        <translation>Calcul des éphémérides</translation>
    </message>
    <message>
        <source>Ephemeris for:</source>
        <translation>Éphémérides pour :</translation>
    </message>
    <message>
        <source>Activate calculation of the</source>
        <translation>Activer le calcul des</translation>
    </message>
    <message>
        <source>rises and sets of the planets</source>
        <translation>levers et couchers des planètes</translation>
    </message>
    <message>
        <source>Compute...</source>
        <translation>Calculer...</translation>
    </message>
    <message>
        <source>Rises and sets of the planets</source>
        <translation>Levers et couchers des planètes</translation>
    </message>
</context>
<context>
    <name>ephemeridesresults</name>
    <message>
        <source>Ephemerides</source>
        <translation>Éphémérides</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Icônes</translation>
    </message>
    <message>
        <source>Open a configuration file...</source>
        <translation>Ouvrir un fichier de configuration...</translation>
    </message>
    <message>
        <source>Save a configuration file...</source>
        <translation>Enregistrer un fichier de configuration...</translation>
    </message>
    <message>
        <source>Setting the date and time of the observation...</source>
        <translation>Régler la date et l&apos;heure de l&apos;observation...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint to the left...</source>
        <translation>Déplacer le point de vue de la carte vers la gauche...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint to the right...</source>
        <translation>Déplacer le point de vue de la carte vers la droite...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint upwards...</source>
        <translation>Déplacer le point de vue de la carte vers le haut...</translation>
    </message>
    <message>
        <source>Scroll the map viewpoint downwards...</source>
        <translation>Déplacer le point de vue de la carte vers le bas...</translation>
    </message>
    <message>
        <source>Increase zoom value...</source>
        <translation>Augmenter le zoom...</translation>
    </message>
    <message>
        <source>Decrease zoom value...</source>
        <translation>Diminuer le zoom...</translation>
    </message>
    <message>
        <source>Fix zoom value to 1x...</source>
        <translation>Ramener le zoom à 1x...</translation>
    </message>
    <message>
        <source>Display a view of northern sky...</source>
        <translation>Afficher une vue du ciel nord...</translation>
    </message>
    <message>
        <source>Display a view of eastern sky...</source>
        <translation>Afficher une vue du ciel est...</translation>
    </message>
    <message>
        <source>Display a view of southern sky...</source>
        <translation>Afficher une vue du ciel sud...</translation>
    </message>
    <message>
        <source>Display a view of western sky...</source>
        <translation>Afficher une vue du ciel ouest...</translation>
    </message>
    <message>
        <source>Flip the chart vertically and horizontally...</source>
        <translation>Retourner la carte verticalement et horizontalement...</translation>
    </message>
    <message>
        <source>Use the sensors on the device for orientating the map...</source>
        <translation>Utiliser les capteurs de l&apos;appareil pour orienter la carte...</translation>
    </message>
    <message>
        <source>News box...</source>
        <translation>Boîte des actualités...</translation>
    </message>
    <message>
        <source>This option allows to show/hide news on map</source>
        <translation>Cette option affiche ou masque les actualités sur la carte</translation>
    </message>
    <message>
        <source>Configuration box...</source>
        <translation>Boîte de configuration...</translation>
    </message>
    <message>
        <source>This help box...</source>
        <translation>Cette boîte d&apos;aide...</translation>
    </message>
    <message>
        <source>Animation box parameters...</source>
        <translation>Paramètres de la boîte d&apos;animation...</translation>
    </message>
    <message>
        <source>By clicking on this button, you can decrease time speed of an animation...</source>
        <translation>Ce bouton diminue la vitesse du temps d&apos;une animation...</translation>
    </message>
    <message>
        <source>By clicking on this button, you can set normal time rate of an animation...</source>
        <translation>Ce bouton rétablit la vitesse normale du temps d&apos;une animation...</translation>
    </message>
    <message>
        <source>By clicking on this button, you can synchronize time with the computer clock...</source>
        <translation>Ce bouton synchronise le temps avec l&apos;horloge de l&apos;ordinateur...</translation>
    </message>
    <message>
        <source>By clicking on this button, you can start or increase time speed of an animation...</source>
        <translation>Ce bouton lance une animation ou augmente la vitesse de son temps...</translation>
    </message>
    <message>
        <source>Reverse time...</source>
        <translation>Inverser le temps...</translation>
    </message>
    <message>
        <source>Eyepiece field... This function draws the field of an eyepiece on the map.</source>
        <translation>Champ d&apos;oculaire... Cette fonction trace le champ d&apos;un oculaire sur la carte.</translation>
    </message>
    <message>
        <source>Ephemeris box... This box allows you to know all remarkable astronomic events visible from your location...</source>
        <translation>Boîte des éphémérides... Cette boîte vous fait connaître tous les événements astronomiques remarquables visibles depuis votre lieu...</translation>
    </message>
    <message>
        <source>Find an object... This dialog will enable you to find quickly an object...</source>
        <translation>Rechercher un objet... Cette boîte vous permet de trouver rapidement un objet...</translation>
    </message>
    <message>
        <source>You can obtain a picture of the displayed part of sky with this function...</source>
        <translation>Cette fonction vous donne une photographie de la partie du ciel affichée...</translation>
    </message>
    <message>
        <source>Switch between Planetarium and Navigation 3D modes...</source>
        <translation>Basculer entre les modes Planétarium et Navigation 3D...</translation>
    </message>
    <message>
        <source>Enable night mode...</source>
        <translation>Activer le mode nuit...</translation>
    </message>
    <message>
        <source>Allows you to display the borders and figures of the constellations...</source>
        <translation>Affiche les limites et les figures des constellations...</translation>
    </message>
    <message>
        <source>This option allows to show/hide constellations names...</source>
        <translation>Cette option affiche ou masque les noms des constellations...</translation>
    </message>
    <message>
        <source>This option allows to show/hide brightest stars names...</source>
        <translation>Cette option affiche ou masque les noms des étoiles les plus brillantes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide planets names...</source>
        <translation>Cette option affiche ou masque les noms des planètes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide deep sky objects (nebulae, globular or open clusters, galaxies)...</source>
        <translation>Cette option affiche ou masque les objets du ciel profond (nébuleuses, amas globulaires ou ouverts, galaxies)...</translation>
    </message>
    <message>
        <source>This option allows to show/hide comets...</source>
        <translation>Cette option affiche ou masque les comètes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide asteroids...</source>
        <translation>Cette option affiche ou masque les astéroïdes...</translation>
    </message>
    <message>
        <source>This option allows to show/hide a landscape in the planetarium mode...</source>
        <translation>Cette option affiche ou masque un paysage en mode planétarium...</translation>
    </message>
    <message>
        <source>This option allows to show/hide the sky colors in the planetarium mode...</source>
        <translation>Cette option affiche ou masque les couleurs du ciel en mode planétarium...</translation>
    </message>
    <message>
        <source>This option allows to show/hide a cloudy sky in the planetarium mode...</source>
        <translation>Cette option affiche ou masque un ciel nuageux en mode planétarium...</translation>
    </message>
    <message>
        <source>This option allows to show/hide RA/Dec or Az/Alt coordinates...</source>
        <translation>Cette option affiche ou masque les coordonnées AD/Déc ou Az/Haut...</translation>
    </message>
    <message>
        <source>This option allows to show/hide planets orbits...</source>
        <translation>Cette option affiche ou masque les orbites des planètes...</translation>
    </message>
    <message>
        <source>Gestures in navigation 3D mode (Android version)...</source>
        <translation>Gestes en mode navigation 3D (version Android)...</translation>
    </message>
    <message>
        <source>Rotate around the locked object</source>
        <translation>Tourner autour de l&apos;objet verrouillé</translation>
    </message>
    <message>
        <source>Decrease the distance between the object and the observer</source>
        <translation>Diminuer la distance entre l&apos;objet et l&apos;observateur</translation>
    </message>
    <message>
        <source>Increase the distance between the object and the observer</source>
        <translation>Augmenter la distance entre l&apos;objet et l&apos;observateur</translation>
    </message>
    <message>
        <source>Changing the direction of the camera</source>
        <translation>Changer la direction de la caméra</translation>
    </message>
    <message>
        <source>Rotate the camera axis</source>
        <translation>Faire tourner l&apos;axe de la caméra</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Sélectionner un objet</translation>
    </message>
    <message>
        <source>Gestures in Planetarium mode  (Android version)...</source>
        <translation>Gestes en mode Planétarium (version Android)...</translation>
    </message>
    <message>
        <source>Increase zoom value</source>
        <translation>Augmenter le zoom</translation>
    </message>
    <message>
        <source>Decrease Zoom value</source>
        <translation>Diminuer le zoom</translation>
    </message>
    <message>
        <source>Hotkeys...</source>
        <translation>Raccourcis clavier...</translation>
    </message>
    <message>
        <source>
&lt;table&gt;
&lt;tr&gt;
&lt;td&gt;C: &lt;/td&gt;&lt;td&gt;Configuration...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;F: &lt;/td&gt;&lt;td&gt;Find&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;A: &lt;/td&gt;&lt;td&gt;Animation&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;P: &lt;/td&gt;&lt;td&gt;Plays animation&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;SHIFT + P: &lt;/td&gt;&lt;td&gt;Plays and halves the animation speed&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;CTRL + P: &lt;/td&gt;&lt;td&gt;Plays and doubles the speed of animation&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;ENTER : &lt;/td&gt;&lt;td&gt;Revert time&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;R: &lt;/td&gt;&lt;td&gt;Real time&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;N:&lt;/td&gt;&lt;td&gt;North&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;S:&lt;/td&gt;&lt;td&gt;South&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;W:&lt;/td&gt;&lt;td&gt;West&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;E:&lt;/td&gt;&lt;td&gt;East&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Key right :&lt;/td&gt;&lt;td&gt;Scroll the map viewpoint to the right...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Key left :&lt;/td&gt;&lt;td&gt;Scroll the map viewpoint to the left...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Key down :&lt;/td&gt;&lt;td&gt;Scroll the map viewpoint downwards...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Key up :&lt;/td&gt;&lt;td&gt;Scroll the map viewpoint upwards...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Z:&lt;/td&gt;&lt;td&gt;Zoom = 1x&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;+:&lt;/td&gt;&lt;td&gt;Zoom +&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;-:&lt;/td&gt;&lt;td&gt;Zoom -&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;M:&lt;/td&gt;&lt;td&gt;Distance +&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;L:&lt;/td&gt;&lt;td&gt;Distance -&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;B:&lt;/td&gt;&lt;td&gt;Full screen&lt;/td&gt;
&lt;/tr&gt;
&lt;/table&gt;</source>
        <translation>
&lt;table&gt;
&lt;tr&gt;
&lt;td&gt;C: &lt;/td&gt;&lt;td&gt;Configuration...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;F: &lt;/td&gt;&lt;td&gt;Rechercher&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;A: &lt;/td&gt;&lt;td&gt;Animation&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;P: &lt;/td&gt;&lt;td&gt;Lance l&apos;animation&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;SHIFT + P: &lt;/td&gt;&lt;td&gt;Lance l&apos;animation et divise sa vitesse par deux&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;CTRL + P: &lt;/td&gt;&lt;td&gt;Lance l&apos;animation et double sa vitesse&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;ENTRÉE : &lt;/td&gt;&lt;td&gt;Inverser le temps&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;R: &lt;/td&gt;&lt;td&gt;Temps réel&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;N:&lt;/td&gt;&lt;td&gt;Nord&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;S:&lt;/td&gt;&lt;td&gt;Sud&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;W:&lt;/td&gt;&lt;td&gt;Ouest&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;E:&lt;/td&gt;&lt;td&gt;Est&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Flèche droite :&lt;/td&gt;&lt;td&gt;Déplacer le point de vue de la carte vers la droite...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Flèche gauche :&lt;/td&gt;&lt;td&gt;Déplacer le point de vue de la carte vers la gauche...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Flèche bas :&lt;/td&gt;&lt;td&gt;Déplacer le point de vue de la carte vers le bas...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Flèche haut :&lt;/td&gt;&lt;td&gt;Déplacer le point de vue de la carte vers le haut...&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;Z:&lt;/td&gt;&lt;td&gt;Zoom = 1x&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;+:&lt;/td&gt;&lt;td&gt;Zoom +&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;-:&lt;/td&gt;&lt;td&gt;Zoom -&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;M:&lt;/td&gt;&lt;td&gt;Distance +&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;L:&lt;/td&gt;&lt;td&gt;Distance -&lt;/td&gt;
&lt;/tr&gt;
&lt;tr&gt;
&lt;td&gt;B:&lt;/td&gt;&lt;td&gt;Plein écran&lt;/td&gt;
&lt;/tr&gt;
&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>informations</name>
    <message>
        <source>Infos</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Situation</source>
        <translation>Situation</translation>
    </message>
    <message>
        <source>Biblio</source>
        <translation>Biblio</translation>
    </message>
</context>
<context>
    <name>informations_webview</name>
    <message>
        <source>There is no information available about this object...</source>
        <translation>Aucune information n&apos;est disponible sur cet objet...</translation>
    </message>
    <message>
        <source>Infos</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Situation</source>
        <translation>Situation</translation>
    </message>
    <message>
        <source>Biblio</source>
        <translation>Biblio</translation>
    </message>
</context>
<context>
    <name>menu_android</name>
    <message>
        <source>Time and&lt;br&gt;location</source>
        <translation>Heure et&lt;br&gt;lieu</translation>
    </message>
    <message>
        <source>Zoom 1x</source>
        <translation>Zoom 1x</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Boussole</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Speed /2</source>
        <translation>Vitesse /2</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>Vitesse normale</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Speed x2</source>
        <translation>Vitesse x2</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Eyefields</source>
        <translation>Champs oculaires</translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation>Éphémérides</translation>
    </message>
    <message>
        <source>Find an object</source>
        <translation>Rechercher un objet</translation>
    </message>
    <message>
        <source>DSS</source>
        <translation>DSS</translation>
    </message>
    <message>
        <source>Night mode</source>
        <translation>Mode nuit</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>Constellations</translation>
    </message>
    <message>
        <source>Constellations&lt;br&gt;labels</source>
        <translation>Noms des&lt;br&gt;constellations</translation>
    </message>
    <message>
        <source>Stars&lt;br&gt;labels</source>
        <translation>Noms des&lt;br&gt;étoiles</translation>
    </message>
    <message>
        <source>Planets&lt;br&gt;labels</source>
        <translation>Noms des&lt;br&gt;planètes</translation>
    </message>
    <message>
        <source>Nebulas&lt;br&gt;labels</source>
        <translation>Noms des&lt;br&gt;nébuleuses</translation>
    </message>
    <message>
        <source>Comets&lt;br&gt;labels</source>
        <translation>Noms des&lt;br&gt;comètes</translation>
    </message>
    <message>
        <source>Asteroids&lt;br&gt;labels</source>
        <translation>Noms des&lt;br&gt;astéroïdes</translation>
    </message>
    <message>
        <source>Landscapes</source>
        <translation>Paysages</translation>
    </message>
    <message>
        <source>Atmosphere</source>
        <translation>Atmosphère</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Orbits</source>
        <translation>Orbites</translation>
    </message>
    <message>
        <source>News box</source>
        <translation>Boîte des actualités</translation>
    </message>
    <message>
        <source>News on map</source>
        <translation>Actualités sur la carte</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>menu_android1h</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Find an object</source>
        <translation>Rechercher un objet</translation>
    </message>
    <message>
        <source>Time and&lt;br&gt;location</source>
        <translation>Heure et&lt;br&gt;lieu</translation>
    </message>
</context>
<context>
    <name>menu_android1v</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Find an object</source>
        <translation>Rechercher un objet</translation>
    </message>
    <message>
        <source>Time and&lt;br&gt;location</source>
        <translation>Heure et&lt;br&gt;lieu</translation>
    </message>
</context>
<context>
    <name>menu_android2h</name>
    <message>
        <source>News</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>Animations</translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation>Éphémérides</translation>
    </message>
    <message>
        <source>Night mode</source>
        <translation>Mode nuit</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Speed /2</source>
        <translation>Vitesse /2</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>Vitesse normale</translation>
    </message>
    <message>
        <source>Speed x2</source>
        <translation>Vitesse x2</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
</context>
<context>
    <name>menu_android2v</name>
    <message>
        <source>News</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>Animations</translation>
    </message>
    <message>
        <source>Ephemerides</source>
        <translation>Éphémérides</translation>
    </message>
    <message>
        <source>Night mode</source>
        <translation>Mode nuit</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Speed /2</source>
        <translation>Vitesse /2</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>Vitesse normale</translation>
    </message>
    <message>
        <source>Speed x2</source>
        <translation>Vitesse x2</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
</context>
<context>
    <name>observation_date</name>
    <message>
        <source>Solution by F. Espenak and J. Meeus.</source>
        <translation>Solution de F. Espenak et J. Meeus.</translation>
    </message>
    <message>
        <source>Date &amp; time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Use system date and time</source>
        <translation>Utiliser la date et l&apos;heure du système</translation>
    </message>
    <message>
        <source>Define manually date and time 
of the observation</source>
        <translation>Définir manuellement la date
et l&apos;heure de l&apos;observation</translation>
    </message>
    <message>
        <source>deltaT correction</source>
        <translation>Correction deltaT</translation>
    </message>
    <message>
        <source>Without correction</source>
        <translation>Sans correction</translation>
    </message>
    <message>
        <source>Espenak &amp; Meeus</source>
        <translation>Espenak et Meeus</translation>
    </message>
</context>
<context>
    <name>observation_params</name>
    <message>
        <source>Parameters of the observation</source>
        <translation>Paramètres de l&apos;observation</translation>
    </message>
    <message>
        <source>Date and time...</source>
        <translation>Date et heure...</translation>
    </message>
    <message>
        <source>Geographical
position...</source>
        <translation>Position
géographique...</translation>
    </message>
    <message>
        <source>Pressure,
temperature...</source>
        <translation>Pression,
température...</translation>
    </message>
</context>
<context>
    <name>observation_pos</name>
    <message>
        <source>Geographical position</source>
        <translation>Position géographique</translation>
    </message>
    <message>
        <source>Use the GPS</source>
        <translation>Utiliser le GPS</translation>
    </message>
    <message>
        <source>Define manually the geographical
position of the observation</source>
        <translation>Définir manuellement la position
géographique de l&apos;observation</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude :</translation>
    </message>
    <message>
        <source>Altitude:</source>
        <translation>Altitude :</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Fuseau horaire :</translation>
    </message>
    <message>
        <source>Enable daylight saving time</source>
        <translation>Activer l&apos;heure d&apos;été</translation>
    </message>
</context>
<context>
    <name>observation_pos_6</name>
    <message>
        <source>Geographical position</source>
        <translation>Position géographique</translation>
    </message>
    <message>
        <source>Use the GPS</source>
        <translation>Utiliser le GPS</translation>
    </message>
    <message>
        <source>Define manually the geographical
position of the observation</source>
        <translation>Définir manuellement la position
géographique de l&apos;observation</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude :</translation>
    </message>
    <message>
        <source>Altitude:</source>
        <translation>Altitude :</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Fuseau horaire :</translation>
    </message>
    <message>
        <source>Enable daylight saving time</source>
        <translation>Activer l&apos;heure d&apos;été</translation>
    </message>
</context>
<context>
    <name>observation_temp</name>
    <message>
        <source>Pressure &amp; temperature</source>
        <translation>Pression et température</translation>
    </message>
    <message>
        <source>Pressure (hPa):</source>
        <translation>Pression (hPa) :</translation>
    </message>
    <message>
        <source>Temperature (°C):</source>
        <translation>Température (°C) :</translation>
    </message>
    <message>
        <source>Use a weather server</source>
        <translation>Utiliser un serveur météo</translation>
    </message>
</context>
<context>
    <name>presentation</name>
    <message>
        <source>Presentation</source>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Planetarium</source>
        <translation>Planétarium</translation>
    </message>
    <message>
        <source>Navigation&lt;br&gt;3D</source>
        <translation>Navigation&lt;br&gt;3D</translation>
    </message>
    <message>
        <source>This month’s&lt;br&gt;Ephemeris</source>
        <translation>Éphémérides&lt;br&gt;du mois</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Ce soir</translation>
    </message>
    <message>
        <source>Rises &amp; sets</source>
        <translation>Levers/couchers</translation>
    </message>
    <message>
        <source>Learning&lt;br&gt;resources</source>
        <translation>Ressources&lt;br&gt;pédagogiques</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Définitions</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Rate Orvalon 3</source>
        <translation>Noter Orvalon 3</translation>
    </message>
    <message>
        <source>Show on startup</source>
        <translation>Afficher au démarrage</translation>
    </message>
</context>
<context>
    <name>presentation_vertical</name>
    <message>
        <source>Presentation</source>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Planetarium</source>
        <translation>Planétarium</translation>
    </message>
    <message>
        <source>Navigation&lt;br&gt;3D</source>
        <translation>Navigation&lt;br&gt;3D</translation>
    </message>
    <message>
        <source>This month’s&lt;br&gt;Ephemeris</source>
        <translation>Éphémérides&lt;br&gt;du mois</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Ce soir</translation>
    </message>
    <message>
        <source>Rises &amp; sets</source>
        <translation>Levers/couchers</translation>
    </message>
    <message>
        <source>Learning&lt;br&gt;resources</source>
        <translation>Ressources&lt;br&gt;pédagogiques</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Définitions</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Rate Orvalon 3</source>
        <translation>Noter Orvalon 3</translation>
    </message>
    <message>
        <source>Show on startup</source>
        <translation>Afficher au démarrage</translation>
    </message>
</context>
<context>
    <name>raquette_indi</name>
    <message>
        <source>GUIDE</source>
        <translation>GUIDAGE</translation>
    </message>
    <message>
        <source>CENTERING</source>
        <translation>CENTRAGE</translation>
    </message>
    <message>
        <source>FIND</source>
        <translation>RECHERCHE</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>SIDEREAL</source>
        <translation>SIDÉRALE</translation>
    </message>
    <message>
        <source>SOLAR</source>
        <translation>SOLAIRE</translation>
    </message>
    <message>
        <source>LUNAR</source>
        <translation>LUNAIRE</translation>
    </message>
    <message>
        <source>Slew rate: </source>
        <translation>Vitesse de pointage : </translation>
    </message>
    <message>
        <source>Track rate: </source>
        <translation>Vitesse de suivi : </translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Telescope</source>
        <translation>Télescope</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>W</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>UnPark</source>
        <translation>Déparquer</translation>
    </message>
    <message>
        <source>Park</source>
        <translation>Parquer</translation>
    </message>
</context>
<context>
    <name>risessets</name>
    <message>
        <source>Rises &amp; sets:</source>
        <translation>Levers et couchers :</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>Mercury</source>
        <translation>Mercure</translation>
    </message>
    <message>
        <source>Venus</source>
        <translation>Vénus</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Jupiter</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Saturn</source>
        <translation>Saturne</translation>
    </message>
    <message>
        <source>Uranus</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Neptune</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Pluto</source>
        <translation>Pluton</translation>
    </message>
</context>
<context>
    <name>selection</name>
    <message>
        <source>Solar system: </source>
        <translation>Système solaire : </translation>
    </message>
    <message>
        <source>Deep sky ext: </source>
        <translation>Ciel profond ext. : </translation>
    </message>
    <message>
        <source>Deep sky: </source>
        <translation>Ciel profond : </translation>
    </message>
    <message>
        <source>Asteroid: </source>
        <translation>Astéroïde : </translation>
    </message>
    <message>
        <source>Comet: </source>
        <translation>Comète : </translation>
    </message>
    <message>
        <source>Exoplanet: </source>
        <translation>Exoplanète : </translation>
    </message>
    <message>
        <source>Satellite: </source>
        <translation>Satellite : </translation>
    </message>
    <message>
        <source>Object: </source>
        <translation>Objet : </translation>
    </message>
    <message>
        <source>Star: </source>
        <translation>Étoile : </translation>
    </message>
    <message>
        <source>Constellation: </source>
        <translation>Constellation : </translation>
    </message>
    <message>
        <source>Constellation (latin): </source>
        <translation>Constellation (latin) : </translation>
    </message>
    <message>
        <source>Object&apos;s name:</source>
        <translation>Nom de l&apos;objet :</translation>
    </message>
    <message>
        <source>Solar system:</source>
        <translation>Système solaire :</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Mercury</source>
        <translation>Mercure</translation>
    </message>
    <message>
        <source>Venus</source>
        <translation>Vénus</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Jupiter</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Saturn</source>
        <translation>Saturne</translation>
    </message>
    <message>
        <source>Uranus</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Neptune</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Pluto</source>
        <translation>Pluton</translation>
    </message>
    <message>
        <source>Solar system</source>
        <translation>Système solaire</translation>
    </message>
    <message>
        <source>Probes and satellites:</source>
        <translation>Sondes et satellites :</translation>
    </message>
    <message>
        <source>Stars:</source>
        <translation>Étoiles :</translation>
    </message>
    <message>
        <source>Betelgeuse</source>
        <translation>Bételgeuse</translation>
    </message>
    <message>
        <source>Galaxies:</source>
        <translation>Galaxies :</translation>
    </message>
    <message>
        <source>Milky way</source>
        <translation>Voie lactée</translation>
    </message>
    <message>
        <source>Messier 31</source>
        <translation>Messier 31</translation>
    </message>
    <message>
        <source>Messier 51</source>
        <translation>Messier 51</translation>
    </message>
    <message>
        <source>High scale</source>
        <translation>Grande échelle</translation>
    </message>
    <message>
        <source>No object of this name was found. Check its spelling, or type a part of it.</source>
        <translation>Aucun objet de ce nom n&apos;a été trouvé. Vérifiez son orthographe, ou tapez-en une partie.</translation>
    </message>
</context>
<context>
    <name>videos</name>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Activate camera</source>
        <translation>Activer la caméra</translation>
    </message>
    <message>
        <source>Invert image</source>
        <translation>Inverser l&apos;image</translation>
    </message>
    <message>
        <source>Field of view:</source>
        <translation>Champ de vision :</translation>
    </message>
    <message>
        <source>Azimut correction:</source>
        <translation>Correction d&apos;azimut :</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Luminosité :</translation>
    </message>
</context>
</TS>
