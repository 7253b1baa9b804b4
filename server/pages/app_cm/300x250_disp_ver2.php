<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>新作のお知らせ</title>
<style>
body { margin: 0; background: #1c2438; color: #ffffff; font-size: 26px; text-align: center; }
h1 { font-size: 40px; margin: 40px 0 20px 0; color: #f2c14e; }
a { display: block; background: #c0501c; color: #ffffff; text-decoration: none; font-weight: bold; padding: 16px; margin: 30px 60px; }
</style>
</head>
<body>
<h1>ザルメニアの仲間たち</h1>
<img src="/images/coin.png" width="240" height="240" alt="">
<p>同じ作り手の新しいゲームが出ました。</p>
<a href="https://apps.zarmenia.example/app/101">見てみる</a>
</body>
</html>
